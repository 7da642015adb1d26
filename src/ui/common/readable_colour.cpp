/*
 * Holds chosen roles of a widget's palette at a computed colour while the other roles go on
 * following the desktop. Each request is served by a small object that becomes the widget's child,
 * filters its events and works again on PaletteChange; it is deleted together with the widget.
 * KeepReadable and KeepColourOf first look for a child that already handles the role, whereas
 * FollowPalette adds another on every call.
 */
#include "ui/common/readable_colour.h"

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <utility>

#include "ui/common/colour_contrast.h"

namespace mivo {

namespace {

// Lives as the widget's child and watches it, setting the widget's palette again whenever
// the palette it inherits changes. Setting an equal palette sends no further event, so each
// change settles at once.
class TPaletteKeeper : public QObject {
public:
    // Colour is still pure virtual while this constructor runs, so Apply cannot be called here:
    // TBorrowedColour calls it from its own constructor, TReadableColour from Want.
    TPaletteKeeper(QWidget* widget, QPalette::ColorRole role)
        : QObject(widget), widget_(widget), role_(role)
    {
        widget->installEventFilter(this);
    }

    QPalette::ColorRole Role() const { return role_; }

    void Apply()
    {
        QPalette palette = widget_->palette();
        // Each group is computed from its own colours, since an inactive window may have another
        // paper than the active one.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, role_, Colour(palette, group));
        // Comparing palettes looks at colours only. The resolve mask, which marks the roles the
        // widget sets itself, is compared too, so that a role whose inherited colour happens to
        // match is still claimed.
        if (palette != widget_->palette() ||
            palette.resolveMask() != widget_->palette().resolveMask())
            widget_->setPalette(palette);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget_ && event->type() == QEvent::PaletteChange)
            Apply();
        // The event is only observed: returning true would keep the widget from handling its own
        // palette change.
        return false;
    }

    virtual QColor Colour(const QPalette& palette, QPalette::ColorGroup group) const = 0;

private:
    QWidget* widget_;
    QPalette::ColorRole role_;
};

// A colour of the widget's own, made readable on a paper role (disabled text keeps the
// desktop's dimmed colour).
class TReadableColour : public TPaletteKeeper {
public:
    TReadableColour(QWidget* widget, QPalette::ColorRole role) : TPaletteKeeper(widget, role) {}
    void Want(const QColor& wanted, QPalette::ColorRole paperRole)
    {
        wanted_ = wanted;
        paperRole_ = paperRole;
        Apply();
    }

protected:
    QColor Colour(const QPalette& palette, QPalette::ColorGroup group) const override
    {
        // Starts from the colour first asked for, not from the one now in the palette, so
        // adjustments do not add up as themes change back and forth.
        return ReadableOn(wanted_, palette.color(group, paperRole_));
    }

private:
    QColor wanted_;
    QPalette::ColorRole paperRole_ = QPalette::Window;
};

// One role drawn in the colour of another.
class TBorrowedColour : public TPaletteKeeper {
public:
    TBorrowedColour(QWidget* widget, QPalette::ColorRole role, QPalette::ColorRole source)
        : TPaletteKeeper(widget, role), source_(source)
    {
        Apply();
    }

protected:
    QColor Colour(const QPalette& palette, QPalette::ColorGroup group) const override
    {
        return palette.color(group, source_);
    }

private:
    QPalette::ColorRole source_;
};

class TPaletteFollower : public QObject {
public:
    TPaletteFollower(QWidget* widget, std::function<void()> apply)
        : QObject(widget), widget_(widget), apply_(std::move(apply))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget_ && event->type() == QEvent::PaletteChange)
            apply_();
        return false;
    }

private:
    QWidget* widget_;
    std::function<void()> apply_;
};

// These classes have no Q_OBJECT, so dynamic_cast tells them apart where qobject_cast could not.
// Only direct children are searched, which is where the constructors put them.
template <typename TKeeper>
TKeeper* KeeperOf(QWidget* widget, QPalette::ColorRole role)
{
    for (QObject* child : widget->children()) {
        auto* keeper = dynamic_cast<TKeeper*>(child);
        if (keeper && keeper->Role() == role)
            return keeper;
    }
    return nullptr;
}

} // namespace

// Calling it again for the same role changes the existing keeper: a label turned from red to green
// still has one keeper, now with green.
void KeepReadable(QWidget* widget, QPalette::ColorRole textRole, const QColor& wanted,
                  QPalette::ColorRole paperRole)
{
    TReadableColour* keeper = KeeperOf<TReadableColour>(widget, textRole);
    if (!keeper)
        keeper = new TReadableColour(widget, textRole);
    keeper->Want(wanted, paperRole);
}

// The first call for a role settles its source; a later call for that role leaves it as it is.
void KeepColourOf(QWidget* widget, QPalette::ColorRole role, QPalette::ColorRole source)
{
    if (!KeeperOf<TBorrowedColour>(widget, role))
        new TBorrowedColour(widget, role, source);
}

void FollowPalette(QWidget* widget, std::function<void()> apply)
{
    // Runs before the move, which may leave `apply` empty, and before the filter exists, so
    // palette changes made by this first run do not call it back.
    apply();
    new TPaletteFollower(widget, std::move(apply));
}

QPalette::ColorRole PaperOf(QPalette::ColorRole textRole)
{
    switch (textRole) {
    case QPalette::Text:
    case QPalette::PlaceholderText:
        return QPalette::Base;
    case QPalette::ButtonText:
        return QPalette::Button;
    case QPalette::ToolTipText:
        return QPalette::ToolTipBase;
    case QPalette::HighlightedText:
        return QPalette::Highlight;
    // WindowText and every role not listed above count as drawn on the window.
    default:
        return QPalette::Window;
    }
}

} // namespace mivo
