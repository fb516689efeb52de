/*
 * Shows a text as a critical message under the product's name, leaving the request's other fields
 * at their defaults.
 */
#include "platform/error_message.h"

#include "platform/platform.h"
#include "version/version_info.h"

namespace velnok {

void ShowErrorMessage(Platform& platform, const QString& text) {
    MessageRequest message;
    message.text = text.toStdString();
    message.icon = Icon::Critical;
    message.title = version::kProductName;
    platform.MessageBox(message);
}

} // namespace velnok
