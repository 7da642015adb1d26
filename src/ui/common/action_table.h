// A window's actions and menus as one table. Each row is one entry of the window's menus, in
// the order the menus show them: an action made from the row, a submenu (or a pop-up menu), or
// an action made elsewhere placed by its name. A row's menu is the objectName of the menu it
// goes in; a leading "-" puts a separator before it, and an action row with no menu is in none.
// The window makes its actions from the action rows, then builds every menu in one loop.
#pragma once

#include <QAction>
#include <QHash>
#include <QIcon>
#include <QKeySequence>
#include <QString>

class QMenu;
class QWidget;

namespace mivo {

enum class TRowKind {
    Action,  // an action the row describes
    Menu,    // a submenu of its menu; in no menu, a pop-up menu of the window
    Place,   // an action made elsewhere, or this table's in a second menu, found by its name
};

struct TNoColumns {};

// `Extra`: the window's own columns for its actions.
template <typename Id, typename Owner, typename Extra = TNoColumns>
struct TActionRow {
    using THandler = void (Owner::*)();

    Id id;
    const char* name;  // the objectName
    const char* menu;
    const char* category;
    const char* caption;
    QKeySequence shortcut;  // empty: none
    THandler handler;       // null: the window connects the action to the part that runs it
    const char* themeIcon;
    const char* bundledIcon;  // empty: the action shows no icon
    Extra extra{};
    TRowKind kind = TRowKind::Action;

    static TActionRow Menu(const char* menu, const char* name, const char* caption,
                           const char* themeIcon = "", const char* bundledIcon = "")
    {
        return {Id{}, name, menu, "", caption, {}, nullptr, themeIcon, bundledIcon, {},
                TRowKind::Menu};
    }
    static TActionRow Place(const char* menu, const char* name)
    {
        return {Id{}, name, menu, "", "", {}, nullptr, "", "", {}, TRowKind::Place};
    }
};

using TIconSource = QIcon (*)(const char* themeName, const char* bundled);

// The action of an action row, a child of `parent` that runs `owner`'s handler.
template <typename Row, typename Owner>
QAction* NewAction(const Row& row, QObject* parent, Owner* owner, TIconSource icon)
{
    auto* action = new QAction(QString::fromUtf8(row.caption), parent);
    action->setObjectName(QString::fromLatin1(row.name));
    action->setProperty("category", QString::fromLatin1(row.category));
    if (*row.bundledIcon)
        action->setIcon(icon(row.themeIcon, row.bundledIcon));
    if (!row.shortcut.isEmpty())
        action->setShortcut(row.shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    if (row.handler)
        QObject::connect(action, &QAction::triggered, owner, row.handler);
    return action;
}

// One of the ten actions a window has for the digits 0 to 9 (bookmarks, fold levels), in no
// menu: `caption` and `name` take the digit for %1, and the action holds it as its data.
QAction* AddDigitAction(QWidget* window, const QString& caption, const QString& name, int digit,
                        const QKeySequence& key);

// The menus a table is built into: the containers it starts from (a menu bar, or menus another
// part made) by objectName, and every menu its rows make.
class TMenuBuilder {
public:
    // Pop-up menus are children of `window`, and placed actions are found below it.
    explicit TMenuBuilder(QWidget* window) : window_(window) {}

    void AddRoot(const QString& name, QWidget* container) { containers_.insert(name, container); }
    // The menu of that objectName the rows made, or a root; null when there is none.
    QMenu* Menu(const QString& name) const;

    // Builds the rows in table order. A row whose menu is unknown (another root's) is passed
    // over; `actionOf` gives the action of an action row.
    template <typename Rows, typename ActionOf>
    void Build(const Rows& rows, ActionOf actionOf, TIconSource icon)
    {
        for (const auto& row : rows) {
            switch (row.kind) {
            case TRowKind::Action:
                if (*row.menu)
                    Place(row.menu, actionOf(row));
                break;
            case TRowKind::Menu:
                AddMenu(row.menu, row.name, QString::fromUtf8(row.caption),
                        *row.bundledIcon ? icon(row.themeIcon, row.bundledIcon) : QIcon());
                break;
            case TRowKind::Place:
                Place(row.menu, FindAction(row.name));
                break;
            }
        }
    }

private:
    // The container `menu` names, after the separator its "-" asks for; null when unknown.
    QWidget* Container(const char* menu);
    void Place(const char* menu, QAction* action);
    // A menu that is already in its container (one the window made) keeps its object and
    // moves to its place in the table.
    void AddMenu(const char* menu, const char* name, const QString& caption, const QIcon& icon);
    QAction* FindAction(const char* name) const;

    QWidget* window_;
    QHash<QString, QWidget*> containers_;
};

} // namespace mivo
