#include "platform/print_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace velnok {

namespace {

// Stands in for the print system when the module is missing or broken: every print says why,
// and the page can still be saved as a PDF file.
class MissingPrintModule final : public PrintQueues {
public:
    explicit MissingPrintModule(QString why) : why_(std::move(why)) {}
    PrinterList Printers() override { return {why_, false, {}}; }
    QString PrintPage(const QString&, const PrintJob&) override { return why_; }

private:
    QString why_;
};

} // namespace

PrintModule::PrintModule(QStringList folders) : folders_(std::move(folders)) {}
PrintModule::~PrintModule() = default;

PrintQueues& PrintModule::Queues() {
    if (!queues_ && !stand_in_)
        stand_in_ = Load();
    return queues_ ? *queues_ : *stand_in_;
}

// The module stays loaded for the rest of the run: its print system is handed out for good.
std::unique_ptr<PrintQueues> PrintModule::Load() {
    const QString file_name = QStringLiteral(VELNOK_PRINT_MODULE_FILE);
    for (const QString& folder : folders_) {
        const QString path = QDir(folder).filePath(file_name);
        if (!QFileInfo::exists(path))
            continue;
        QLibrary module(path);
        if (!module.load())
            return std::make_unique<MissingPrintModule>("The print module cannot be loaded:\r" +
                                                        module.errorString());
        const auto entry = reinterpret_cast<PrintModuleEntry>(module.resolve(kPrintModuleEntry));
        queues_ = entry ? entry() : nullptr;
        if (queues_)
            return nullptr;
        return std::make_unique<MissingPrintModule>(path + " is not this program's print module.");
    }
    return std::make_unique<MissingPrintModule>("The print module " + file_name +
                                                " is not installed in " + folders_.join(" or "));
}

QStringList PrintModuleFolders() {
    const QString program = QCoreApplication::applicationDirPath();
    return {program, QDir::cleanPath(program + "/" + VELNOK_PRINT_MODULE_FROM_PROGRAM)};
}

PrintQueues& SystemPrintQueues() {
    static PrintModule module(PrintModuleFolders());
    return module.Queues();
}

} // namespace velnok
