#include "platform/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

namespace velnok {

QStringList QtNameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString pattern = parts[i + 1] == "*.*" ? "*" : parts[i + 1];
        filters << parts[i].trimmed() + " (" + pattern + ")";
    }
    return filters;
}

namespace {

// "PNG Image (*.png)" gives "png"; a filter without one plain extension gives "".
QString SuffixOf(const QString& name_filter) {
    static const QRegularExpression single(R"(\(\*\.(\w+)\)$)");
    const QRegularExpressionMatch match = single.match(name_filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

// The name is completed before the dialog asks whether to replace a file, so the question
// names the file that would be written.
void FollowFilterWithSuffix(QFileDialog& dialog) {
    const QStringList filters = dialog.nameFilters();
    if (!filters.isEmpty())
        dialog.setDefaultSuffix(SuffixOf(filters.first()));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& filter) { dialog.setDefaultSuffix(SuffixOf(filter)); });
}

// With the details hidden, Qt may give the chosen filter as the list shows it, without its
// pattern in brackets: either form counts.
int ChosenFilter(const QFileDialog& dialog) {
    const QString selected = dialog.selectedNameFilter();
    const QStringList filters = dialog.nameFilters();
    for (qsizetype i = 0; i < filters.size(); ++i) {
        const QString& filter = filters[i];
        const qsizetype details = filter.lastIndexOf(" (");
        if (filter == selected || (details > 0 && filter.left(details) == selected))
            return static_cast<int>(i);
    }
    return 0;
}

// Qt's own dialog matches patterns without regard to case, so "*.XWI" also shows "foo.xwi";
// a native dialog might not.
void Configure(QFileDialog& dialog, const FileDialogRequest& request) {
    using namespace file_flags;
    const bool save = request.kind != FileDialogKind::Open;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!save && (request.flags & kFileMustExist) ? QFileDialog::ExistingFile
                                                                 : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.flags & kOverwritePrompt));
    // The list shows each description as given; Qt matches the pattern in the last brackets.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(QtNameFilters(request.filter));
    if (request.kind == FileDialogKind::Export)
        FollowFilterWithSuffix(dialog);
}

// The old dialog's "create a new file?" question, which Qt does not ask by itself.
bool ConfirmCreate(QWidget* parent, const QString& title, const QString& path) {
    const QString text =
        QFileInfo(path).fileName() + "\nThis file does not exist.\nDo you want to create it?";
    return QMessageBox::question(parent, title, text) == QMessageBox::Yes;
}

} // namespace

FileDialogResult RunFileDialog(const FileDialogRequest& request, QWidget* parent) {
    const QString title = QString::fromStdString(request.title);
    QString start = QString::fromStdString(request.initial_name);
    for (;;) {
        QFileDialog dialog(parent, title, QString::fromStdString(request.folder));
        Configure(dialog, request);
        if (!start.isEmpty())
            dialog.selectFile(start);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {FileDialogResult::kCancelled, {}, {}, {}};
        const QString path = dialog.selectedFiles().constFirst();
        const bool create_prompt = request.flags & file_flags::kCreatePrompt;
        if (create_prompt && !QFileInfo::exists(path) && !ConfirmCreate(&dialog, title, path)) {
            start = path; // back to the dialog, as the old one did
            continue;
        }
        FileDialogResult chosen{
            0, path.toStdString(), QFileInfo(path).fileName().toStdString(), {}};
        chosen.filter = ChosenFilter(dialog);
        return chosen;
    }
}

} // namespace velnok
