// Saves pictures of the mission map in each view, with crowded and long-named missions, for
// looking at it the way a user sees it: map_screenshots <output folder> (Xvfb or offscreen).

#include "map/map_export.h"
#include "map/map_host.h"
#include "map/map_view.h"
#include "map/map_window.h"
#include "mission/app_state.h"
#include "mission/xwi_file.h"
#include "platform/window_platform.h"
#include "platform/window_printer.h"
#include "shell/program_look.h"

#include <QApplication>
#include <QDir>
#include <QPdfWriter>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>

namespace {

using velnok::AppState;

// Stands between the map window and the user: questions and file dialogs come back cancelled at
// once, so a run never waits for input. Printing is the one request that leaves something behind,
// two files under the path in print_shot.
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
    void ShowModal(QDialog&) override {}
    // Path without an extension; PrintWindow adds .png and .pdf. Shoot sets it just before
    // PrintView, and a second print under the same path would replace both files.
    QString print_shot;
    // The page as a picture, and as the PDF file the print path would send.
    void PrintWindow(QWidget& window, const QString&) override {
        window.grab().save(print_shot + ".png");
        QPdfWriter pdf(print_shot + ".pdf");
        // Set before the page is rendered, because the resolution fixes the coordinate system the
        // painter gets: at 1200 dots per inch, one inch is 1200 units.
        pdf.setResolution(1200);
        velnok::RenderWindowPage(pdf, window);
    }
};

// Takes the map's requests to select or open a group and drops them, as no group list stands
// beside the map here.
class NoHost : public velnok::MapHost {
public:
    void SelectGroup(int, int) override {}
    void OpenGroup(int, int) override {}
};

// Narrows to the 16-bit type of the mission fields without a range check, so the formulas below
// must stay within -32768 to 32767 by themselves.
std::int16_t Word(int v) {
    return static_cast<std::int16_t>(v);
}

// Sixteen groups with 16-character names, every waypoint used, spread over the sides, with
// references between them, and 24 objects of every family.
void Crowd(AppState& st) {
    const char* names[] = {
        "IMPERIAL CONVOY1", "REBEL SPIES BRAV", "WWWWWWWWWWWWWWWW", "MMMMMMMMMMMMMMMM",
        "OMICRON SQUADRON", "INDEPENDENCE ONE", "STORM COMMANDERS", "BLACK SQUADRON 9",
        "GOLD LEADER TEAM", "RED SQUADRON TWO", "TARTAN PATROL 42", "ALPHA WING GROUP",
        "LAMBDA SHUTTLE 7", "FRENK FREIGHTERS", "VIPER ESCORT ONE", "DELTA DESTROYERS"};
    st.MissionFileName = "CROWD.XWI";
    st.MissionPresent = true;
    st.ShipCount = 16;
    st.ShipGroups.Recreate(16);
    // The groups count from 1 and names from 0, hence names[n - 1].
    for (int n = 1; n <= 16; ++n) {
        velnok::InitShipGroup(st, n);
        auto& g = st.ShipGroups[n];
        velnok::SetFieldText(g.designation, names[n - 1]);
        g.craft_type = Word((n - 1) % 17 + 1);
        g.side = Word(n % 4);
        g.player_craft = Word(n == 1 ? 1 : 0);
        for (int r = 0; r < 7; ++r) {
            g.waypoint_used[r] = 1;
            // The extremes stay well inside 16 bits: group 1 starts at x = -12000 + 1500 = -10500,
            // and group 16 ends at -12000 + 24000 + 5400 = 17400.
            g.waypoint_x[r] = Word(-12000 + n * 1500 + r * 900);
            // Odd groups climb by 700 a waypoint and even ones sink by 600, so the paths cross
            // instead of running side by side.
            g.waypoint_y[r] = Word(-9000 + (n % 5) * 4000 + r * (n % 2 ? 700 : -600));
            g.waypoint_z[r] = Word(-3000 + n * 400 - r * 250);
        }
        // References count from 0 while the array counts from 1: group 12 gets (12 + 4) % 16 = 0,
        // which is group 1. The value -1 lies outside 0 to 15 and names no group.
        g.primary_target = Word(n % 3 == 0 ? (n + 4) % 16 : -1);
        g.mothership = Word(n % 5 == 0 ? 0 : -1);
    }
    st.ObjectCount = 24;
    st.ObjectGroups.Recreate(24);
    for (int n = 1; n <= 24; ++n) {
        velnok::InitObjectGroup(st, n);
        auto& o = st.ObjectGroups[n];
        // Gives 18 to 24 for the first seven, 26 for n = 8, where the formula alone would make 25,
        // then 27 to 34, and 43 to 50 from n = 17 on.
        o.object_type = Word(n == 8 ? 26 : 17 + n + (n > 8 ? 1 : 0) + (n > 16 ? 8 : 0));
        o.object_count = Word(n % 4 + 1);
        o.side = Word(n % 4);
        // Six columns 6000 apart; the row below comes from n / 6, which runs from 0 to 4 and so
        // takes y from 14000 down to -12000.
        o.x = Word(-15000 + (n % 6) * 6000);
        o.y = Word(14000 - (n / 6) * 6500);
        o.z = Word(n * 300);
    }
}

// Nine groups in one place, three in another, and objects at both: the labels must stay
// readable.
void Shared(AppState& st) {
    st.MissionFileName = "SHARED.XWI";
    st.MissionPresent = true;
    st.ShipCount = 12;
    st.ShipGroups.Recreate(12);
    for (int n = 1; n <= 12; ++n) {
        velnok::InitShipGroup(st, n);
        auto& g = st.ShipGroups[n];
        velnok::SetFieldText(g.designation, n % 2 ? "ESCORT WING" : "TRANSPORT");
        g.side = Word(n % 3 + 1);
        g.player_craft = Word(n == 2 ? 1 : 0);
        // Groups 1 to 9 share the point 0, 0 and groups 10 to 12 the point 2500, 1200; the objects
        // further down are split over the same two points.
        const bool first = n <= 9;
        g.waypoint_x[0] = Word(first ? 0 : 2500);
        g.waypoint_y[0] = Word(first ? 0 : 1200);
        g.waypoint_used[1] = 1;
        // The nine groups part again at this waypoint, from x = -3200 for group 1 to 3200 for
        // group 9, so their lines fan out from one spot.
        g.waypoint_x[1] = Word(first ? 800 * n - 4000 : 3000);
        g.waypoint_y[1] = Word(first ? 3000 : -2000);
        g.waypoint_x[6] = Word(first ? -1500 : 4200);
        g.waypoint_y[6] = Word(-3000);
    }
    st.ObjectCount = 4;
    st.ObjectGroups.Recreate(4);
    for (int n = 1; n <= 4; ++n) {
        velnok::InitObjectGroup(st, n);
        st.ObjectGroups[n].object_type = Word(n == 4 ? 49 : 18 + n);
        st.ObjectGroups[n].object_count = Word(n + 1);
        st.ObjectGroups[n].x = Word(n <= 2 ? 0 : 2500);
        st.ObjectGroups[n].y = Word(n <= 2 ? 0 : 1200);
    }
}

// Sixteen groups named with 16 capitals, their initial points a few units apart in one cluster.
void Cluster(AppState& st) {
    // Crowd must come first: only names and first waypoints are replaced here, and the other
    // waypoints, the references and the objects remain Crowd's.
    Crowd(st);
    st.MissionFileName = "CLUSTER.XWI";
    for (int n = 1; n <= 16; ++n) {
        auto& g = st.ShipGroups[n];
        velnok::SetFieldText(g.designation, "WWWWWWWWWWWWWWWW");
        // Columns 150 apart and rows 120 apart: group 5 lands at 150, 120. The whole cluster
        // measures only 450 by 480 units.
        g.waypoint_x[0] = Word((n % 4) * 150);
        g.waypoint_y[0] = Word((n / 4) * 120);
        g.waypoint_z[0] = Word(n * 40);
    }
}

// Keeps Crowd's sixteen ShipGroups and replaces its 24 objects with ten thousand.
void Thousands(AppState& st) {
    Crowd(st);
    st.MissionFileName = "10000.XWI";
    st.ObjectCount = 10000;
    st.ObjectGroups.Recreate(10000);
    for (int n = 1; n <= 10000; ++n) {
        velnok::InitObjectGroup(st, n);
        auto& o = st.ObjectGroups[n];
        // The sum is compared, not the remainder: n = 7 gives 18 + 7 = 25 and becomes 26. The
        // types run from 18 to 49 without 25.
        o.object_type = Word(18 + n % 32 == 25 ? 26 : 18 + n % 32);
        o.side = Word(n % 4);
        o.x = Word((n * 7919) % 50000 - 25000);
        // The multipliers scatter the objects the same way on each run. The largest product, 10000
        // * 104729, is about 1.05 billion and fits a 32-bit int; beyond n = 20505 it would
        // overflow.
        o.y = Word((n * 104729) % 40000 - 20000);
        o.z = Word((n * 31) % 20000 - 10000);
    }
}

// Builds a map window over the given mission, saves its views and deletes it again. Two names,
// "cluster" and "crowd", also switch on extra pictures, so renaming them in main would silently
// drop those.
void Shoot(AppState& st, const QString& out, const QString& name, bool all_views,
           LookingPlatform& platform) {
    // Declared before the window and so still alive when the window is deleted at the end.
    NoHost host;
    auto* map = new velnok::map_window(st, platform, host);
    map->resize(1000, 720);
    map->show();
    QApplication::processEvents();
    // Fitted only after the window is shown and its events have run, when the view has its real
    // size.
    map->View->FitAll();
    const char* views[] = {"top", "front", "side"};
    for (int v = 0; v < (all_views ? 3 : 1); ++v) {
        // The cast relies on MapAxes numbering its values 0, 1, 2 in the order of the names in
        // views.
        map->SetView(static_cast<velnok::MapAxes>(v));
        QApplication::processEvents();
        map->grab().save(out + "/map-" + name + "-" + views[v] + ".png");
    }
    if (name == "cluster") {
        map->View->SetLegendShown(false);
        QApplication::processEvents();
        map->grab().save(out + "/map-cluster-no-legend.png");
        map->View->SetLegendShown(true);
    }
    if (name == "crowd") {
        // The loop ended on the side view, so the export and the print are put back to the top
        // view their titles speak of.
        map->SetView(velnok::MapAxes::Top);
        velnok::ExportMap(*map->View, out + "/map-export.png", velnok::MapFormat::Png,
                          "CROWD.XWI - Map", "CROWD.XWI - Top view");
        platform.print_shot = out + "/map-print";
        map->PrintView();
    }
    map->close();
    delete map;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    velnok::UseProgramLook();
    QTemporaryDir settings;
    // Has to come before the first map window, as setPath does not affect QSettings objects that
    // already exist. The temporary folder is removed when main ends.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const QString out = argc > 1 ? argv[1] : ".";
    QDir().mkpath(out);
    LookingPlatform platform;
    {
        // Each mission gets its own AppState in its own block, so nothing of one can show up in
        // the pictures of the next.
        AppState st;
        Crowd(st);
        Shoot(st, out, "crowd", true, platform);
    }
    {
        AppState st;
        Shared(st);
        Shoot(st, out, "shared", true, platform);
    }
    {
        AppState st;
        Cluster(st);
        Shoot(st, out, "cluster", false, platform);
    }
    {
        AppState st;
        Thousands(st);
        Shoot(st, out, "10000", false, platform);
    }
    {
        AppState st;
        st.MissionFileName = "Untitled.XWI";
        st.ShipCount = 1;
        // One group exactly as InitShipGroup leaves it, with no field set afterwards.
        velnok::InitShipGroup(st, 1);
        Shoot(st, out, "new", false, platform);
    }
    return 0;
}
