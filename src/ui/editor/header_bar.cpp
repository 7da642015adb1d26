/*
 * Shows a row of fixed-width labels in a raised frame and reads or changes their texts by index.
 * The labels are children of the frame, which deletes them; sections_ just points to them.
 */
#include "ui/editor/header_bar.h"

#include <QHBoxLayout>
#include <QLabel>

namespace mivo {

THeaderBar::THeaderBar(const QString& objectName, const std::vector<TSection>& sections,
                       QWidget* parent)
    : QFrame(parent)
{
    setObjectName(objectName);
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    for (const TSection& section : sections) {
        auto* label = new QLabel(this);
        label->setObjectName(objectName + QStringLiteral("Section") +
                             QString::number(sections_.size()));
        label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        label->setFixedWidth(section.width);
        label->setAlignment(section.alignment | Qt::AlignVCenter);
        label->setContentsMargins(4, 0, 4, 0);
        layout->addWidget(label);
        sections_.push_back(label);
    }
    // The stretch takes up spare width, so the sections stay packed at the left.
    layout->addStretch(1);
}

QString THeaderBar::Section(int index) const
{
    // at() throws std::out_of_range for a bad index, a negative one too, since the cast makes it
    // huge.
    return sections_.at(static_cast<std::size_t>(index))->text();
}

void THeaderBar::SetSection(int index, const QString& text)
{
    QLabel* label = sections_.at(static_cast<std::size_t>(index));
    if (label->text() != text)
        label->setText(text);
}

} // namespace mivo
