// The briefing window's page and event editing: the Page and Events menus, the page's duration
// and coordinate set, and the chosen event's controls.

#include "briefing/briefing_ask_dialog.h"
#include "briefing/briefing_event_editor.h"
#include "briefing/briefing_string_edit.h"
#include "briefing/briefing_text_input.h"
#include "briefing/briefing_texts_table.h"
#include "briefing/briefing_window.h"
#include "briefing/briefing_words.h"
#include "mission/app_state.h"
#include "mission/briefing_edit.h"
#include "mission/briefing_events.h"
#include "mission/briefing_playback.h"
#include "mission/edit_journal.h"
#include "platform/window_platform.h"
#include "shell/context_help.h"
#include "shell/help_topics.h"
#include "shell/menus.h"
#include "shell/named.h"
#include "shell/refused_mark.h"
#include "shell/undo_actions.h"
#include "version/version_info.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velnok {

namespace {

// The quick commands pass a help topic of their own in place of the default. Adding the action to
// `owner`, with window context, lets its key work throughout the window whether or not a menu
// holds it. An empty `key` leaves the action without a shortcut.
QAction* EditAction(QWidget* owner, const char* name, const QString& text,
                    const QKeySequence& key = {}, int help = help::kBriefingEditing) {
    auto* action = new QAction(text, owner);
    SetHelpContext(action, help);
    action->setObjectName(name);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    owner->addAction(action);
    return action;
}

} // namespace

// Must run before createEditMenus, which puts these actions into menus, and before FillEditors or
// EnableEditing, which use refused_ and the actions as already made.
void briefing_window::createEditActions() {
    refused_ = new RefusedMarker(this);
    IDM_ADD_MAP_PAGE = EditAction(this, "IDM_ADD_MAP_PAGE", "Add &Map Page");
    IDM_ADD_TEXT_PAGE = EditAction(this, "IDM_ADD_TEXT_PAGE", "Add &Text Page...");
    IDM_DUPLICATE_PAGE = EditAction(this, "IDM_DUPLICATE_PAGE", "D&uplicate Page");
    IDM_DELETE_PAGE = EditAction(this, "IDM_DELETE_PAGE", "&Delete Page");
    IDM_MOVE_PAGE_UP =
        EditAction(this, "IDM_MOVE_PAGE_UP", "Move Page &Up", QKeySequence(Qt::CTRL | Qt::Key_Up));
    IDM_MOVE_PAGE_DOWN = EditAction(this, "IDM_MOVE_PAGE_DOWN", "Move Page Do&wn",
                                    QKeySequence(Qt::CTRL | Qt::Key_Down));
    IDM_INSERT_EVENT =
        EditAction(this, "IDM_INSERT_EVENT", "&Insert Event...", QKeySequence(Qt::Key_Insert));
    // Made by hand, since EditAction would add it to the window and its key would then be taken
    // from the text boxes too. createEditMenus adds it to the event list instead.
    IDM_DELETE_EVENT = new QAction("&Delete Event", this);
    IDM_DELETE_EVENT->setObjectName("IDM_DELETE_EVENT");
    SetHelpContext(IDM_DELETE_EVENT, help::kBriefingEditing);
    IDM_DELETE_EVENT->setShortcut(QKeySequence::Delete);
    // Delete is the text boxes' own key: it deletes an event only from the list.
    IDM_DELETE_EVENT->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(IDM_ADD_MAP_PAGE, &QAction::triggered, this, &briefing_window::AddMapPage);
    connect(IDM_ADD_TEXT_PAGE, &QAction::triggered, this, &briefing_window::AddTextPage);
    connect(IDM_DUPLICATE_PAGE, &QAction::triggered, this, &briefing_window::DuplicatePage);
    connect(IDM_DELETE_PAGE, &QAction::triggered, this, &briefing_window::DeletePage);
    connect(IDM_MOVE_PAGE_UP, &QAction::triggered, this, [this] { MovePage(-1); });
    connect(IDM_MOVE_PAGE_DOWN, &QAction::triggered, this, [this] { MovePage(1); });
    connect(IDM_INSERT_EVENT, &QAction::triggered, this, &briefing_window::InsertEventHere);
    connect(IDM_DELETE_EVENT, &QAction::triggered, this, &briefing_window::DeleteEvent);
    IDM_CAPTION_HERE =
        EditAction(this, "IDM_CAPTION_HERE", "&Caption here",
                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), help::kBriefingQuick);
    IDM_TITLE_HERE =
        EditAction(this, "IDM_TITLE_HERE", "&Title here",
                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T), help::kBriefingQuick);
    IDM_MOVE_MAP_HERE =
        EditAction(this, "IDM_MOVE_MAP_HERE", "&Move map here",
                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M), help::kBriefingQuick);
    IDM_ZOOM_HERE =
        EditAction(this, "IDM_ZOOM_HERE", "&Zoom here",
                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), help::kBriefingQuick);
    IDM_TAG_ICON = EditAction(this, "IDM_TAG_ICON", "Tag &icon",
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I), help::kBriefingQuick);
    IDM_TEXT_TAG_HERE =
        EditAction(this, "IDM_TEXT_TAG_HERE", "Te&xt tag here",
                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X), help::kBriefingQuick);
    IDM_CLEAR_TAGS = EditAction(this, "IDM_CLEAR_TAGS", "Clear ta&gs", {}, help::kBriefingQuick);
    IDM_CLEAR_TEXT = EditAction(this, "IDM_CLEAR_TEXT", "C&lear text", {}, help::kBriefingQuick);
    connect(IDM_CAPTION_HERE, &QAction::triggered, this, &briefing_window::CaptionHere);
    connect(IDM_TITLE_HERE, &QAction::triggered, this, &briefing_window::TitleHere);
    connect(IDM_MOVE_MAP_HERE, &QAction::triggered, this, &briefing_window::MoveMapHere);
    connect(IDM_ZOOM_HERE, &QAction::triggered, this, &briefing_window::ZoomHere);
    connect(IDM_TAG_ICON, &QAction::triggered, this, &briefing_window::TagIcon);
    connect(IDM_TEXT_TAG_HERE, &QAction::triggered, this, &briefing_window::TextTagHere);
    connect(IDM_CLEAR_TAGS, &QAction::triggered, this, &briefing_window::ClearTags);
    connect(IDM_CLEAR_TEXT, &QAction::triggered, this, &briefing_window::ClearText);
}

// Needs createEditActions and createLists to have run: the first makes the actions put into the
// menus, the second makes EventList, PageDuration and EventEditor.
void briefing_window::createEditMenus() {
    // Undone where it was made, as in the other windows.
    QMenu* edit = AddNamedMenu(menuBar(), "IDM_D", "&Edit", help::kBriefingEditing, &IDM_D);
    undo_ = new UndoActions(st_, edit, help::kBriefingUndo, help::kBriefingRedo);
    IDM_UNDO = undo_->IDM_UNDO;
    IDM_REDO = undo_->IDM_REDO;
    undo_->ShareKeysWith(PageDuration);
    undo_->ShareKeysWith(EventEditor->TimeBox);
    QMenu* page = AddNamedMenu(menuBar(), "IDM_G", "Pa&ge", help::kBriefingEditing, &IDM_G);
    for (QAction* a : {IDM_ADD_MAP_PAGE, IDM_ADD_TEXT_PAGE, IDM_DUPLICATE_PAGE, IDM_DELETE_PAGE})
        page->addAction(a);
    page->addSeparator();
    page->addAction(IDM_MOVE_PAGE_UP);
    page->addAction(IDM_MOVE_PAGE_DOWN);
    QMenu* events = AddNamedMenu(menuBar(), "IDM_E", "E&vents", help::kBriefingEditing, &IDM_E);
    events->addAction(IDM_INSERT_EVENT);
    events->addAction(IDM_DELETE_EVENT);
    QMenu* insert = AddNamedMenu(menuBar(), "IDM_I", "&Insert", help::kBriefingQuick, &IDM_I);
    // One list serves both the Insert menu and the event list's own menu, so the two offer the
    // same commands in the same order.
    const QList<QAction*> quick = {IDM_CAPTION_HERE, IDM_TITLE_HERE, IDM_MOVE_MAP_HERE,
                                   IDM_ZOOM_HERE,    IDM_TAG_ICON,   IDM_TEXT_TAG_HERE,
                                   IDM_CLEAR_TAGS,   IDM_CLEAR_TEXT};
    insert->addActions(quick);
    // The event list's own menu: the commands for it, then the quick ones.
    EventList->addAction(IDM_INSERT_EVENT);
    // Being added here is also what gives Delete its key in the list, as its shortcut context
    // covers the widget it was added to and that widget's children.
    EventList->addAction(IDM_DELETE_EVENT);
    auto* line = new QAction(this);
    line->setSeparator(true);
    EventList->addAction(line);
    EventList->addActions(quick);
    // With this policy Qt builds the context menu from the widget's own actions in the order they
    // were added, so the calls above set the order shown.
    EventList->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Playback and Help stay last on the bar.
    for (QAction* item : {IDM_P, IDM_HELP}) {
        // The menus added above landed after these two, so each is taken off and appended again:
        // IDM_P first, which leaves IDM_HELP last. Both must exist before this runs.
        menuBar()->removeAction(item);
        menuBar()->addAction(item);
    }
}

// Builds the tabs and joins the editors' callbacks to methods of the window, so that an event
// changed in its editor is recorded through Edit. Nothing is filled in here; FillEditors does that
// for the two text panels and the event editor.
QWidget* briefing_window::createLists(QWidget* parent) {
    Lists = Named(new QTabWidget(parent), "Lists");
    auto* events = new QWidget(Lists);
    SetHelpContext(events, help::kBriefingEditing);
    auto* column = new QVBoxLayout(events);
    column->setContentsMargins(2, 2, 2, 2);
    column->addWidget(createPageProperties(events));
    EventList = Named(new QTreeWidget(events), "EventList");
    EventList->setAccessibleName("Events of the page");
    EventList->setHeaderLabels({"Time", "Event", "Parameters"});
    EventList->setRootIsDecorated(false);
    EventList->setUniformRowHeights(true);
    EventList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The columns follow their contents and the last is not stretched, so long parameters make the
    // list scroll sideways and are not cut off.
    EventList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    EventList->header()->setStretchLastSection(false);
    column->addWidget(EventList, 1);
    EventEditor = new BriefingEventEditor(platform_, events);
    column->addWidget(EventEditor);
    Lists->addTab(events, "Even&ts");
    StringsPanel = new BriefingTextsTable(BriefingTextsTable::Strings, platform_, Lists);
    Lists->addTab(StringsPanel, "&Strings");
    TagsPanel = new BriefingTextsTable(BriefingTextsTable::Tags, platform_, Lists);
    SetHelpContext(StringsPanel, help::kBriefingTexts);
    SetHelpContext(TagsPanel, help::kBriefingTexts);
    Lists->addTab(TagsPanel, "T&ags");
    EventEditor->on_time = [this](int ticks) { EventTimeEdited(ticks); };
    EventEditor->on_event = [this](std::int16_t type, std::vector<std::int16_t> params) {
        EventEdited(type, std::move(params));
    };
    StringsPanel->on_string_edited = [this](int s, const BriefingString& str) {
        StringEdited(s, str);
    };
    StringsPanel->on_add_slot = [this] { AddStringSlot(); };
    StringsPanel->on_delete = [this](int s) { DeleteString(s); };
    TagsPanel->on_tag_edited = [this](int t, const std::string& text) { TagEdited(t, text); };
    TagsPanel->on_add_slot = [this] { AddTagSlot(); };
    // Comes for changes made by code as well as by the user, and when the list loses its current
    // item: the editor is then given no event and Delete Event is turned off. The actions must be
    // made before the list gets its first row, because EnableEditing uses them.
    connect(EventList, &QTreeWidget::currentItemChanged, this, [this] {
        ShowChosenEvent();
        EnableEditing();
    });
    return Lists;
}

QWidget* briefing_window::createPageProperties(QWidget* parent) {
    auto* row_widget = Named(new QWidget(parent), "PageProperties");
    auto* row = new QHBoxLayout(row_widget);
    row->setContentsMargins(0, 0, 0, 0);
    auto* duration = new QLabel("&Duration (s):", row_widget);
    PageDuration = Named(new QLineEdit(row_widget), "PageDuration");
    // Both widths are measured in the box's own font, so they follow the font's size: room for
    // seven characters at most, and for six at least.
    PageDuration->setMaximumWidth(PageDuration->fontMetrics().horizontalAdvance("00000.0") + 16);
    PageDuration->setMinimumWidth(PageDuration->fontMetrics().horizontalAdvance("4095.9") + 8);
    duration->setBuddy(PageDuration);
    auto* set = new QLabel("C&oordinate set:", row_widget);
    CoordinateSet = Named(new QComboBox(row_widget), "CoordinateSet");
    set->setBuddy(CoordinateSet);
    // The element type is spelled out because the braces hold pointers to different classes, from
    // which the loop could not deduce one type.
    for (QWidget* w : std::initializer_list<QWidget*>{duration, PageDuration, set, CoordinateSet})
        row->addWidget(w);
    row->addStretch();
    // editingFinished also comes when the box merely loses focus. Typing sets isModified and
    // setText clears it, so leaving an untouched box records nothing.
    connect(PageDuration, &QLineEdit::editingFinished, this, [this] {
        if (PageDuration->isModified())
            DurationEdited();
    });
    // `activated` is sent when the user picks a row, not when code sets the index, so filling the
    // box does not start an edit.
    connect(CoordinateSet, &QComboBox::activated, this, &briefing_window::CoordinateSetChosen);
    return row_widget;
}

// ---- Steps ----

bool briefing_window::Edit(const char* label, const std::function<bool(Briefing&)>& edit) {
    // `edit` works on a copy, which replaces the held briefing only when it returns true.
    // Returning false therefore leaves both the briefing and the journal as they were, which is
    // how a callback reports that nothing would change. Callers show a result only when this
    // returns true.
    if (!st_.MissionBriefing)
        return false;
    StringsPanel->StringEdit->Commit(); // typing first, as a step of its own
    Pause();
    // Copied after the commit above: an earlier copy would lack any text the commit stored, and
    // putting it in place would lose that text.
    Briefing copy = *st_.MissionBriefing;
    if (!edit(copy))
        return false;
    // Record is given the label and not the briefing, so the changed briefing has to be in place
    // before the call.
    st_.MissionBriefing = std::move(copy);
    st_.Journal().Record(label);
    return true;
}

// After an edit: the page shown, and the event (when there is one) chosen and in effect.
void briefing_window::ShowEdited(int page, int event) {
    // An event of -1 leaves the choice of event alone. The page commands pass that, and so does
    // DeleteEvent once the first event is gone.
    if (page != page_)
        ShowPage(page);
    if (event >= 0)
        ShowEvent(page, event);
}

void briefing_window::Refuse(const QString& text) {
    MessageRequest message;
    message.text = text.toStdString();
    message.icon = Icon::Critical;
    message.title = version::kProductName;
    platform_.MessageBox(message);
}

// ---- What the controls show ----

void briefing_window::FillEditors() {
    // The text that was marked as refused is about to be replaced, so its mark goes first. With no
    // briefing or page shown, the controls below are emptied and the page's own two are disabled.
    refused_->Clear();
    const Briefing* b = Shown();
    const BriefingPage* page = ShownPage();
    PageDuration->setText(page ? BriefingSecondsText(page->duration) : QString());
    PageDuration->setEnabled(page != nullptr);
    {
        // Clearing and refilling the box changes its index several times; those changes are not to
        // be heard as choices. The block ends with these braces, before the panels are filled.
        const QSignalBlocker quiet(CoordinateSet);
        CoordinateSet->clear();
        // Each row carries its set number as data, and later lookups go by that data and not by
        // the row.
        for (std::size_t s = 0; b && s < b->coordinate_sets.size(); ++s)
            CoordinateSet->addItem(QString("Set %1").arg(s), int(s));
        // A page may name a set the briefing lacks. It gets a row of its own, so the box shows the
        // page's real value and not another set: with two sets and a page on set 5, the rows are
        // Set 0, Set 1 and Set 5 (none).
        if (page && CoordinateSet->findData(int(page->coordinate_set)) < 0)
            CoordinateSet->addItem(QString("Set %1 (none)").arg(page->coordinate_set),
                                   int(page->coordinate_set));
        // An index of -1 leaves the box with no row chosen.
        CoordinateSet->setCurrentIndex(page ? CoordinateSet->findData(int(page->coordinate_set))
                                            : -1);
        // Only a map page lets its set be changed. This and the row above rely on a shown page
        // meaning there is a shown briefing.
        CoordinateSet->setEnabled(page && IsBriefingMapPage(*b, *page));
    }
    StringsPanel->Fill(b);
    TagsPanel->Fill(b);
    ShowChosenEvent();
    EnableEditing();
}

// A row of the list stands for the event at the same index in the page. With no current item the
// index is -1, and a row beyond the page's events, as when the list still shows another page, also
// gives -1.
int briefing_window::CurrentEvent() const {
    const BriefingPage* page = ShownPage();
    const int row = EventList->indexOfTopLevelItem(EventList->currentItem());
    return page && row >= 0 && row < int(page->events.size()) ? row : -1;
}

void briefing_window::ShowChosenEvent() {
    const int row = CurrentEvent();
    const BriefingPage* page = ShownPage();
    // A row of 0 or more implies a page, since CurrentEvent gives -1 without one, so `page` is
    // followed only when it is set.
    EventEditor->Show(Shown(), row >= 0 ? &page->events[std::size_t(row)] : nullptr);
}

void briefing_window::EnableEditing() {
    const Briefing* b = Shown();
    const bool page = ShownPage() != nullptr;
    IDM_ADD_MAP_PAGE->setEnabled(b != nullptr);
    IDM_ADD_TEXT_PAGE->setEnabled(b != nullptr);
    IDM_DUPLICATE_PAGE->setEnabled(page);
    IDM_DELETE_PAGE->setEnabled(page);
    // The first page cannot go up nor the last down: of three pages, page 2 fails 2 + 1 < 3.
    // MovePage makes the same test for itself.
    IDM_MOVE_PAGE_UP->setEnabled(page && page_ > 0);
    IDM_MOVE_PAGE_DOWN->setEnabled(page && page_ + 1 < int(b->pages.size()));
    IDM_INSERT_EVENT->setEnabled(page);
    IDM_DELETE_EVENT->setEnabled(CurrentEvent() >= 0);
    for (QAction* a : {IDM_CAPTION_HERE, IDM_TITLE_HERE, IDM_MOVE_MAP_HERE, IDM_ZOOM_HERE,
                       IDM_TAG_ICON, IDM_TEXT_TAG_HERE, IDM_CLEAR_TAGS, IDM_CLEAR_TEXT})
        a->setEnabled(page);
}

// ---- Pages ----

void briefing_window::AddMapPage() {
    // Needs no test for a briefing, as Edit returns false without one. The new page is asked for
    // right after the one shown, and `at` receives the place it got.
    int at = -1;
    if (Edit("Add Map Page", [&](Briefing& b) {
            // The namespace is needed: inside the class the plain name finds the member function,
            // which hides the free one that edits the briefing.
            at = velnok::AddMapPage(b, page_ + 1);
            return true;
        }))
        ShowEdited(at, -1);
}

void briefing_window::AddTextPage() {
    if (!Shown())
        return;
    // Tested before the dialog opens, so that nobody types a title and text that cannot be stored.
    // Exactly two free slots are enough, one for each.
    if (FreeStringSlots(*Shown()) < 2) {
        Refuse("A text page takes two strings, and the briefing has fewer free. Add string "
               "slots on the Strings tab first.");
        return;
    }
    // The answers are read back by position below: field 0 is the title, field 1 the text. Adding
    // a field before them would shift both.
    BriefingAsk ask{"AddTextPage", "Add Text Page", {}};
    ask.fields.push_back(AskTextField("PageTitle", "&Title:"));
    ask.fields.push_back(AskTextField("PageText", "Te&xt:"));
    if (!AskBriefing(platform_, this, ask))
        return;
    int at = -1;
    if (Edit("Add Text Page", [&](Briefing& b) {
            at = velnok::AddTextPage(b, page_ + 1, Cp437Bytes(ask.fields[0].text),
                                     Cp437Bytes(ask.fields[1].text));
            return true;
        }))
        ShowEdited(at, -1);
}

void briefing_window::DeletePage() {
    if (!ShownPage())
        return;
    // The index is taken before Edit, which commits typing and stops playback before it runs the
    // callback. No page is chosen afterwards from here, unlike when one is added, moved or
    // duplicated.
    const int page = page_;
    Edit("Delete Page", [&](Briefing& b) {
        velnok::DeletePage(b, page);
        return true;
    });
}

void briefing_window::MovePage(int by) {
    const Briefing* b = Shown();
    const int to = page_ + by;
    // ShownPage is tested first, so `b` is followed only when a page is shown. A move past either
    // end is dropped without a step.
    if (!ShownPage() || to < 0 || to >= int(b->pages.size()))
        return;
    const int from = page_;
    // The view follows the moved page: moving page 2 up shows page 1 afterwards, which holds the
    // same content.
    if (Edit(by < 0 ? "Move Page Up" : "Move Page Down", [&](Briefing& e) {
            velnok::MovePage(e, from, to);
            return true;
        }))
        ShowEdited(to, -1);
}

void briefing_window::DuplicatePage() {
    if (!ShownPage())
        return;
    // `at` is set inside the callback and read only when Edit succeeded, so the -1 is not shown as
    // a page.
    int at = -1;
    const int page = page_;
    if (Edit("Duplicate Page", [&](Briefing& b) {
            at = velnok::DuplicatePage(b, page);
            return true;
        }))
        ShowEdited(at, -1);
}

void briefing_window::DurationEdited() {
    // Text that gives no time marks the box and leaves the briefing alone; the typed text stays
    // there to be corrected.
    const auto ticks = BriefingTicksOf(PageDuration->text());
    if (!ticks) {
        refused_->Mark(PageDuration, BriefingSecondsTakes(), platform_);
        return;
    }
    const int page = page_;
    // Typing the duration the page already has returns false, so it adds no undo step.
    Edit("Page Duration", [&](Briefing& b) {
        if (b.pages.at(std::size_t(page)).duration == *ticks)
            return false;
        SetPageDuration(b, page, *ticks);
        return true;
    });
}

void briefing_window::CoordinateSetChosen(int row) {
    // The number comes from the row's data, because a row and its set can differ: with two sets
    // and a page on set 5, row 2 stands for set 5. Choosing the page's present set records
    // nothing.
    const int set = CoordinateSet->itemData(row).toInt();
    const int page = page_;
    Edit("Coordinate Set", [&](Briefing& b) {
        auto& p = b.pages.at(std::size_t(page));
        if (p.coordinate_set == set)
            return false;
        p.coordinate_set = std::int16_t(set);
        return true;
    });
}

// ---- Events ----

void briefing_window::InsertEventHere() {
    if (!ShownPage())
        return;
    // Playback stops before the dialog opens, so the time read after it is the one the user was
    // looking at.
    Pause();
    BriefingAsk ask{"InsertEvent", "Insert Event", {}};
    // The choices are listed in the order of BriefingEventTable, so the chosen index leads
    // straight back to the table's row. A dialog accepted with no choice gives a negative index
    // and inserts nothing.
    QStringList types;
    for (const BriefingEventInfo& info : BriefingEventTable())
        types << BriefingEventWords(info.type);
    ask.fields.push_back(AskChoiceField("EventTypes", "&Event:", types));
    if (!AskBriefing(platform_, this, ask) || ask.fields[0].choice < 0)
        return;
    const std::int16_t chosen = BriefingEventTable()[std::size_t(ask.fields[0].choice)].type;
    const int page = page_, tick = tick_;
    int at = -1;
    if (Edit("Insert Event", [&](Briefing& b) {
            // The event goes in at the shown tick with an empty parameter list. InsertEvent
            // returns its index, which ShowEdited uses to choose it.
            at = InsertEvent(b.pages.at(std::size_t(page)), {std::int16_t(tick), chosen, {}});
            return true;
        }))
        ShowEdited(page, at);
}

void briefing_window::DeleteEvent() {
    const int event = CurrentEvent();
    if (event < 0)
        return;
    const int page = page_;
    // The event before the deleted one is chosen next: deleting event 3 chooses 2, and deleting
    // event 0 gives -1, which chooses none.
    if (Edit("Delete Event", [&](Briefing& b) {
            velnok::DeleteEvent(b.pages.at(std::size_t(page)), event);
            return true;
        }))
        ShowEdited(page, event - 1);
}

// A new time can change the event's place in the page, so the index SetEventTime returns is the
// one shown, not the old one.
void briefing_window::EventTimeEdited(int ticks) {
    const int event = CurrentEvent();
    if (event < 0)
        return;
    const int page = page_;
    int at = -1;
    if (Edit("Event Time", [&](Briefing& b) {
            at = SetEventTime(b.pages.at(std::size_t(page)), event, ticks);
            return true;
        }))
        ShowEdited(page, at);
}

// Type and parameters are replaced together, as one undo step. As with the time, the event is
// chosen again by the index that comes back.
void briefing_window::EventEdited(std::int16_t type, std::vector<std::int16_t> params) {
    const int event = CurrentEvent();
    if (event < 0)
        return;
    const int page = page_;
    int at = -1;
    if (Edit("Edit Event", [&](Briefing& b) {
            at = SetEvent(b.pages.at(std::size_t(page)), event, type, params);
            return true;
        }))
        ShowEdited(page, at);
}

} // namespace velnok
