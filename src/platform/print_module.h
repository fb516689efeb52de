#pragma once
// The print module holds all the code that talks to the machine's print system (Qt's printer
// support and, where there is one, CUPS). The program loads it on the first print, so that
// start-up pays for none of those libraries.

#include "platform/window_printer.h"

#include <QStringList>

#include <memory>

namespace velnok {

// The one function the module exports, by this name: its print system, which lives as long as
// the module. The name carries the version of the interface, so an older module is refused,
// not called.
using PrintModuleEntry = PrintQueues* (*)();
inline constexpr char kPrintModuleEntry[] = "velnok_print_queues_1";

class PrintModule {
public:
    // Looks for the module in `folders`, in order.
    explicit PrintModule(QStringList folders);
    ~PrintModule();

    // The module's print system, loaded on the first call. When the module cannot be loaded,
    // a stand-in that reports why on every print.
    PrintQueues& Queues();

private:
    std::unique_ptr<PrintQueues> Load();

    QStringList folders_;
    PrintQueues* queues_ = nullptr;
    std::unique_ptr<PrintQueues> stand_in_;
};

// Where the program looks for the module: beside the program, then in the install's folder
// for it.
QStringList PrintModuleFolders();

} // namespace velnok

extern "C" Q_DECL_EXPORT velnok::PrintQueues* velnok_print_queues_1();
