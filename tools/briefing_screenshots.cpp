// Saves pictures of the briefing window for looking at it the way a user sees it: a crowded
// briefing at several moments of its pages, the surface background, the text page, and a
// mission without a briefing: briefing_screenshots <output folder> (Xvfb or offscreen).

#include "briefing/briefing_canvas.h"
#include "briefing/briefing_event_editor.h"
#include "briefing/briefing_export.h"
#include "briefing/briefing_texts_table.h"
#include "briefing/briefing_window.h"
#include "mission/app_state.h"
#include "platform/window_platform.h"
#include "shell/program_look.h"
#include "support/briefing_samples.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>

namespace {

void Shoot(QWidget& window, const QString& path);

class LookingPlatform : public velnok::WindowPlatform {
public:
    velnok::Answer MessageBox(const velnok::MessageRequest&) override {
        return velnok::Answer::Cancel;
    }
    velnok::FileDialogResult FileDialog(const velnok::FileDialogRequest&) override {
        return {velnok::FileDialogResult::kCancelled, {}, {}, {}};
    }
    void SetPointer(velnok::Pointer) override {}
    void Beep() override {}
    void ProcessPendingEvents() override {}
    void Help(const std::string&, velnok::HelpCommand, int) override {}
    // A question of the window is pictured and then cancelled.
    void ShowModal(QDialog& dialog) override {
        dialog.show();
        Shoot(dialog, out + "/briefing-ask-" + dialog.objectName() + ".png");
        dialog.reject();
        dialog.deleteLater();
    }
    QString out;
    void PrintWindow(QWidget&, const QString&) override {}
};

void Shoot(QWidget& window, const QString& path) {
    QElapsedTimer waited; // for the window to be laid out and painted
    waited.start();
    while (waited.elapsed() < 150)
        QApplication::processEvents();
    window.grab().save(path);
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir settings; // never the user's own window sizes
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QApplication app(argc, argv);
    velnok::UseProgramLook();
    const QString out = argc > 1 ? QString(argv[1]) : QDir::currentPath();
    QDir().mkpath(out);
    LookingPlatform platform;
    platform.out = out;
    velnok::AppState st;
    st.MissionPresent = true;
    st.MissionFileName = "ABCDEFGH.XWI";
    st.MissionBriefing = velnok::testing::CrowdedBriefing();
    auto* window = new velnok::briefing_window(st, platform, [] {});
    window->show();
    const struct {
        int page, event;
        const char* name;
    } moments[] = {
        {0, 3, "map-caption"}, {0, 7, "map-tags"}, {0, 11, "map-zoomed"}, {1, 1, "text-page"}};
    for (const auto& m : moments) {
        window->ShowEvent(m.page, m.event);
        Shoot(*window, out + "/briefing-" + m.name + ".png");
    }
    window->ShowEvent(0, 7);
    window->Canvas->Select(15); // the icon panel's fields at 16 capitals
    Shoot(*window, out + "/briefing-icon-selected.png");
    for (auto& icon : st.MissionBriefing->icons) { // the widest texts and numbers the fields take
        velnok::SetFieldText(icon.designation, std::string(16, 'W'));
        velnok::SetFieldText(icon.cargo, std::string(16, 'W'));
        velnok::SetFieldText(icon.special_cargo, std::string(16, 'M'));
        icon.craft_count = -32768;
        icon.wave_count = 32767;
    }
    window->Refresh();
    window->Canvas->Select(15);
    Shoot(*window, out + "/briefing-icons-widest.png");
    // As many icons as a mission of 10,000 ObjectGroups makes, the last one chosen.
    velnok::Briefing& many = *st.MissionBriefing;
    for (int i = 16; i < 10000; ++i) {
        many.icons.push_back(many.icons[std::size_t(i % 16)]);
        for (auto& set : many.coordinate_sets)
            set.push_back(set[std::size_t(i % 16)]);
        many.icon_extra.push_back({});
    }
    QElapsedTimer refresh;
    refresh.start();
    window->Refresh();
    std::printf("refresh at 10,000 icons: %lld ms\n", static_cast<long long>(refresh.elapsed()));
    window->Canvas->Select(9999);
    Shoot(*window, out + "/briefing-icons-10000.png");
    st.MissionBriefing = velnok::testing::CrowdedBriefing();
    window->Refresh();
    window->Canvas->Select(-1);
    // The chosen event in its controls: a text tag names a tag, a point; then the texts.
    window->ShowEvent(0, 7);
    Shoot(*window, out + "/briefing-edit-text-tag.png");
    window->ShowEvent(0, 4);
    Shoot(*window, out + "/briefing-edit-icon-tag.png");
    window->Lists->setCurrentWidget(window->StringsPanel);
    window->StringsPanel->SelectRow(2);
    Shoot(*window, out + "/briefing-strings.png");
    window->Lists->setCurrentWidget(window->TagsPanel);
    Shoot(*window, out + "/briefing-tags.png");
    window->Lists->setCurrentIndex(0);
    for (QAction* ask : {window->IDM_ADD_TEXT_PAGE, window->IDM_CAPTION_HERE, window->IDM_TAG_ICON,
                         window->IDM_TEXT_TAG_HERE, window->IDM_INSERT_EVENT})
        ask->trigger();
    window->resize(700, 520);
    window->ShowEvent(0, 7);
    Shoot(*window, out + "/briefing-small.png");
    window->resize(1500, 950);
    st.MissionBriefing->header_copy.deathstar_surface = 1;
    window->ShowEvent(0, 7);
    Shoot(*window, out + "/briefing-surface.png");
    velnok::ExportBriefingPdf(*st.MissionBriefing, out + "/briefing.pdf",
                              "ABCDEFGH.XWI - Briefing");
    st.MissionBriefing.reset();
    window->resize(900, 600);
    window->Refresh();
    Shoot(*window, out + "/briefing-none.png");
    delete window;
    return 0;
}
