// Every place where F1 can be pressed has a help topic. Each window of the program is opened
// the way the user opens it, every control and menu item in it is walked, and the context F1
// asks for there must have a built-in topic; F1 is pressed on every control that can take the
// focus and on every menu item that can be highlighted, to prove that the request reaches the
// help engine. The other way round, every topic is reachable from the contents page.

#include "briefing/briefing_window.h"
#include "briefing/briefing_windows.h"
#include "check/check_window.h"
#include "editors/object_dialog.h"
#include "editors/ship_dialog.h"
#include "groups/group_form.h"
#include "groups/group_map.h"
#include "groups/swap_dialog.h"
#include "map/map_window.h"
#include "platform/help_engine.h"
#include "shell/context_help.h"
#include "summary/summary_dialog.h"
#include "support/briefing_samples.h"
#include "support/list_clicks.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace velnok {
namespace {

using testing::ClickRow;
using testing::Eventually;
using testing::FlushDeletes;

// The range of context numbers each window's help uses.
struct Range {
    int first, last;
    bool Holds(int context) const { return context >= first && context <= last; }
};
const std::map<QString, Range> kWindowRanges = {
    {"form1", {100, 142}},
    {"group_form", {200, 230}},
    {"ship_dialog", {300, 350}},
    {"object_dialog", {500, 520}},
    {"form2", {5000, 5000}},
    {"about_dlg", {5001, 5001}},
    {"completion_text_dlg", {5002, 5002}},
    {"swap_dialog", {5003, 5003}},
    {"summary_dlg", {5004, 5004}},
    {"check_window", {221, 221}},
    {"map_window", {240, 245}},
    {"briefing_window", {250, 269}},
};

// The two print forms (summary_print_form, ship_print_form) are never shown: they are made,
// printed and discarded within one command, so F1 can never be pressed in them and they are not
// walked.

// Menu items without a context of their own: F1 on them asks for the focused control's topic or
// the window's. The summary's "&Print" has none: no control of the summary carries a context of
// its own, so F1 on it always shows the window's topic 5004, which explains printing.
const QSet<QString> kMenuItemsOnTheWindowsTopic = {"summary_dlg/IDM_PRINT"};

// "ship_dialog/client/Frame5/Text11(3)": the window, then every container down to the object.
QString PathOf(const QObject* object, const QWidget* window) {
    QStringList parts;
    for (const QObject* o = object; o; o = o->parent()) {
        const QString name = o->objectName();
        parts.prepend(name.isEmpty() ? QString("<%1>").arg(o->metaObject()->className()) : name);
        if (o == window)
            break;
    }
    return parts.join('/');
}

// What F1 asks for while `widget` has the focus: its own context, else that of the nearest
// container with one, else the window's (CurrentHelpContext in shell/context_help.cpp).
int FocusContext(const QWidget* widget, const QWidget* window) {
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget())
        if (const int context = HelpContextOf(w))
            return context;
    return HelpContextOf(window);
}

// What F1 asks for while `item` is highlighted: its own context, else what the focused control
// would ask for, which is the window's while no control with a context of its own has the focus.
int MenuItemContext(const QAction* item, const QWidget* window) {
    if (const int context = HelpContextOf(item))
        return context;
    const QWidget* focused = QApplication::focusWidget();
    return focused && focused->window() == window ? FocusContext(focused, window)
                                                  : HelpContextOf(window);
}

// A control the user can put the focus on: hidden scratch boxes (the Ships & Objects window's
// Text0, the summary's Text1) and labels never get it, so F1 can never be pressed on them.
bool TakesFocus(const QWidget* widget, const QWidget* window) {
    return widget != window && widget->focusPolicy() != Qt::NoFocus && widget->isVisibleTo(window);
}

QString TopicName(int context) {
    return QString("%1.html").arg(context);
}

class HelpCoverage : public testing::MainWindowFixture {
protected:
    std::vector<std::string> failures;
    QSet<QString> walked;         // the windows walked
    std::set<int> contexts_asked; // every context found in a walk
    std::optional<BriefingWindows> briefings;

    // As the fixture's, with the disclaimer walked while start-up shows it.
    void SetUp() override {
        w = new form1(st, platform);
        groups.emplace(st, platform, w.data());
        w->SetGroupForms(&*groups);
        briefings.emplace(st, platform);
        briefings->SetNewBriefing([this] { st.MissionBriefing = testing::CrowdedBriefing(); });
        w->SetBriefingForms(&*briefings);
        platform.OnNextModal([this](QDialog& disclaimer) {
            Walk(&disclaimer);
            testing::ContinuePastTheDisclaimer(disclaimer);
        });
        w->Load();
        ASSERT_TRUE(platform.modal_scripts.empty()) << "start-up showed no disclaimer";
        QApplication::setActiveWindow(w);
    }

    void Fail(const QString& what) { failures.push_back(what.toStdString()); }

    // Checks `context`, found for `what`, and notes it.
    void Check(const QString& what, int context, const QWidget* window, bool must_have_one) {
        if (context == 0) {
            if (must_have_one)
                Fail(what + ": no help context, F1 there shows no topic");
            return;
        }
        contexts_asked.insert(context);
        if (!HelpEngine::HasTopic(context))
            Fail(QString("%1: context %2 has no topic %3")
                     .arg(what)
                     .arg(context)
                     .arg(TopicName(context)));
        const auto range = kWindowRanges.find(window->objectName());
        if (range != kWindowRanges.end() && !range->second.Holds(context))
            Fail(QString("%1: context %2 lies outside %3's range %4 to %5")
                     .arg(what)
                     .arg(context)
                     .arg(window->objectName())
                     .arg(range->second.first)
                     .arg(range->second.last));
    }

    // Makes `window` the active window, as the user's click on it would. A dialog over its
    // owner can count as active while the owner still holds the focus; hence the last step.
    bool Activate(QWidget* window) {
        window->raise();
        window->activateWindow();
        if (QTest::qWaitForWindowActive(window) && QApplication::activeWindow() != window)
            QApplication::setActiveWindow(window);
        if (Eventually([window] { return QApplication::activeWindow() == window; }))
            return true;
        Fail(PathOf(window, window) + ": cannot be made the active window");
        return false;
    }

    // Every widget and every menu item of `window`, what F1 asks for there, and F1 pressed.
    void Walk(QWidget* window) {
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible()) << PathOf(window, window).toStdString();
        const QString name = window->objectName();
        walked.insert(name);
        if (!kWindowRanges.count(name))
            Fail(name + ": a window the test does not know; give it a range above");

        Check(name + " (the window)", HelpContextOf(window), window, true);
        int focusable = 0;
        for (const QWidget* widget : window->findChildren<QWidget*>()) {
            if (widget->window() != window)
                continue; // a menu or list popup: its items are walked as menu items
            const bool focus = TakesFocus(widget, window);
            focusable += focus;
            // A part that takes no focus and has no context of its own (a list's scroll bar,
            // a label) asks for what its container asks for, which is checked on its own.
            if (focus || HelpContextOf(widget))
                Check(PathOf(widget, window), FocusContext(widget, window), window, focus);
        }
        if (focusable == 0)
            Fail(name + ": no control takes the focus; the walk found nothing to check");

        int items = 0;
        for (const QAction* item : window->findChildren<QAction*>()) {
            if (item->isSeparator() || item->text().isEmpty())
                continue;
            ++items;
            const QString what = PathOf(item, window);
            const QString key = name + "/" + item->objectName();
            if (HelpContextOf(item) == 0 && !kMenuItemsOnTheWindowsTopic.contains(key))
                Fail(what + ": a menu item without a help context of its own");
            Check(what, HelpContextOf(item) ? HelpContextOf(item) : HelpContextOf(window), window,
                  true);
        }
        if (window->findChild<QMenuBar*>() && items == 0)
            Fail(name + ": a menu bar without items");

        if (Activate(window)) {
            PressF1OnEveryControl(window);
            PressF1OnEveryMenuItem(window);
        }
    }

    // The help request that F1 just made: "context N", "nothing", or what else it was.
    QString Asked(std::size_t before) const {
        if (platform.help.size() == before)
            return "nothing";
        if (platform.help.size() > before + 1)
            return "more than one request";
        const testing::HelpCall& call = platform.help.back();
        if (call.command != HelpCommand::Context)
            return "another help command";
        return QString("context %1").arg(call.data);
    }

    void PressF1(QWidget* receiver, const QString& what, int expected) {
        const std::size_t before = platform.help.size();
        QTest::keyClick(receiver, Qt::Key_F1);
        const QString asked = Asked(before);
        const QString wanted = expected ? QString("context %1").arg(expected) : "nothing";
        if (asked != wanted)
            Fail(QString("%1: F1 asks for %2, not %3").arg(what, asked, wanted));
    }

    void PressF1OnEveryControl(QWidget* window) {
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (widget->window() != window || !TakesFocus(widget, window) || !widget->isEnabled())
                continue; // a disabled control cannot take the focus, so F1 cannot reach it
            widget->setFocus(Qt::OtherFocusReason);
            QWidget* focused = nullptr;
            if (!Eventually([&] {
                    focused = QApplication::focusWidget();
                    return focused && focused->window() == window;
                })) {
                Fail(PathOf(widget, window) + ": takes no focus within its window");
                continue;
            }
            PressF1(focused, PathOf(focused, window), FocusContext(focused, window));
        }
    }

    // Each item of each menu, highlighted as the mouse or the arrow keys highlight it. A greyed
    // item cannot be highlighted, so F1 cannot reach it; its context is checked above.
    void PressF1OnEveryMenuItem(QWidget* window) {
        for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
            for (QAction* top : bar->actions()) {
                if (top->isSeparator() || !top->isEnabled())
                    continue;
                bar->setActiveAction(top);
                QMenu* menu = top->menu();
                if (menu && !Eventually([menu] { return menu->isVisible(); })) {
                    Fail(PathOf(top, window) + ": its menu does not open");
                    continue;
                }
                // The bar's own item, with its menu open but nothing in it highlighted.
                PressF1(menu ? static_cast<QWidget*>(menu) : bar, PathOf(top, window),
                        MenuItemContext(top, window));
                if (menu) {
                    for (QAction* item : menu->actions()) {
                        if (item->isSeparator() || !item->isEnabled())
                            continue;
                        menu->setActiveAction(item);
                        PressF1(menu, PathOf(item, window), MenuItemContext(item, window));
                    }
                    menu->hide();
                }
                bar->setActiveAction(nullptr);
            }
        }
    }
};

TEST_F(HelpCoverage, EveryControlAndMenuItemOfEveryWindowHasATopic) {
    ASSERT_NO_FATAL_FAILURE(OpenFile("m.XWI", 3, 2));
    Walk(w);

    for (QAction* command : {w->IDM_CPLTEXT, w->IDM_ABOUT}) {
        platform.OnNextModal([this](QDialog& dialog) {
            Walk(&dialog);
            dialog.close();
        });
        command->trigger();
        EXPECT_TRUE(platform.modal_scripts.empty()) << command->objectName().toStdString();
    }

    group_form* form = OpenGroups();
    ASSERT_NE(form, nullptr);
    Walk(form);

    ASSERT_TRUE(Activate(form));
    ClickRow(form->List1, 1);
    form->IDM_EDIT->trigger();
    ASSERT_TRUE(form->ShipDialog()->isVisible());
    Walk(form->ShipDialog());

    ASSERT_TRUE(Activate(form));
    ClickRow(form->List2, 1);
    ASSERT_EQ(st.CurrentList, 2);
    form->IDM_EDIT->trigger();
    ASSERT_TRUE(form->ObjectDialog()->isVisible());
    Walk(form->ObjectDialog());

    ASSERT_TRUE(Activate(form));
    form->IDM_SUMMARY->trigger();
    Walk(form->SummaryDialog());

    ASSERT_TRUE(Activate(form));
    form->IDM_CHECK->trigger();
    Walk(form->CheckDialog());
    form->IDM_MAP->trigger();
    map_window* map = form->findChild<GroupMap*>()->window();
    ASSERT_NE(map, nullptr);
    Walk(map);
    map->close();

    // Without a briefing, then with one.
    ASSERT_TRUE(Activate(w));
    w->IDM_BRIEFING->trigger();
    briefing_window* briefing = briefings->window();
    ASSERT_NE(briefing, nullptr);
    Walk(briefing);
    st.MissionBriefing = testing::CrowdedBriefing();
    briefing->Refresh();
    Walk(briefing);
    briefing->close();

    ASSERT_TRUE(Activate(form));
    ClickRow(form->List1, 0);
    form->IDM_SWAP->trigger();
    ASSERT_NE(form->SwapDialog(), nullptr);
    Walk(form->SwapDialog());
    if (swap_dialog* dialog = form->SwapDialog())
        dialog->close();

    for (const char* window : {"form1", "form2", "about_dlg", "completion_text_dlg", "group_form",
                               "ship_dialog", "object_dialog", "summary_dlg", "swap_dialog",
                               "check_window", "map_window", "briefing_window"})
        EXPECT_TRUE(walked.contains(window)) << window << " was not walked";
    EXPECT_GE(contexts_asked.size(), 60u) << "the walk found too few contexts to be whole";

    std::string list;
    for (const std::string& failure : failures)
        list += "\n  " + failure;
    EXPECT_TRUE(failures.empty()) << failures.size() << " places where F1 falls short:" << list;
}

// ---- From the topics back to the contents ----

QString PageText(const QString& page) {
    QFile file(":/help/" + page);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The pages a page links to, as written in its <a href="...">, without any #fragment.
QSet<QString> LinksOf(const QString& page) {
    static const QRegularExpression link(R"re(<a\s[^>]*href\s*=\s*"([^"#]*)[^"]*")re",
                                         QRegularExpression::CaseInsensitiveOption);
    QSet<QString> links;
    for (const auto& match : link.globalMatch(PageText(page)))
        if (!match.captured(1).isEmpty())
            links.insert(match.captured(1));
    return links;
}

// The window topics: the contents page links each of them, and each links its controls'.
const int kWindowTopics[] = {100, 200, 240, 250, 300, 500, 5000, 5001, 5002, 5003, 5004};

// The documented ranges, and the disclaimer's topic beside the About box's.
const Range kDocumentedRanges[] = {{100, 142},   {200, 230},   {240, 245},   {250, 269},
                                   {300, 350},   {500, 520},   {5000, 5000}, {5001, 5001},
                                   {5002, 5002}, {5003, 5003}, {5004, 5004}};

TEST(HelpCoverageTopics, EveryTopicIsReachableFromTheContentsDirectlyOrThroughItsWindow) {
    const QStringList pages = QDir(":/help").entryList({"*.html"}, QDir::Files);
    ASSERT_TRUE(pages.contains("contents.html")) << "the help resource is not at :/help/";
    const QSet<QString> from_contents = LinksOf("contents.html");
    QSet<QString> reachable = from_contents;
    std::vector<std::string> failures;
    for (int window : kWindowTopics) {
        const QString page = TopicName(window);
        if (!from_contents.contains(page))
            failures.push_back("contents.html does not link the window topic " +
                               page.toStdString());
        reachable.unite(LinksOf(page));
    }
    for (const QString& page : pages) {
        if (page == "contents.html")
            continue;
        bool numbered = false;
        const int context = page.chopped(5).toInt(&numbered);
        if (numbered && std::none_of(std::begin(kDocumentedRanges), std::end(kDocumentedRanges),
                                     [context](const Range& r) { return r.Holds(context); }))
            failures.push_back(page.toStdString() + " lies in no documented range of contexts");
        if (!reachable.contains(page))
            failures.push_back(page.toStdString() +
                               " is linked neither from contents.html nor from a window topic");
        for (const QString& link : LinksOf(page))
            if (!QFile::exists(":/help/" + link))
                failures.push_back(page.toStdString() + " links to the missing " +
                                   link.toStdString());
        if (!LinksOf(page).contains("contents.html"))
            failures.push_back(page.toStdString() + " has no link back to contents.html");
    }
    std::string list;
    for (const std::string& failure : failures)
        list += "\n  " + failure;
    EXPECT_TRUE(failures.empty()) << list;
}

} // namespace
} // namespace velnok
