#include "platform/help_engine.h"
namespace velnok { HelpEngine::HelpEngine() = default; HelpEngine::~HelpEngine() = default;
void HelpEngine::Request(const std::string&, HelpCommand, int) {}
bool HelpEngine::HasTopic(int) { return false; }
QWidget* HelpEngine::window() const { return nullptr; } }
