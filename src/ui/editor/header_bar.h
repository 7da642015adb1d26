// A status header of fixed sections under a list or editor (hdrEditor, hdrBoiler).
#pragma once

#include <QFrame>
#include <QString>
#include <vector>

class QLabel;

namespace mivo {

class THeaderBar : public QFrame {
    Q_OBJECT
public:
    struct TSection {
        int width;
        Qt::Alignment alignment;
    };

    // The sections are labels named objectName + "Section" + index, left to right.
    THeaderBar(const QString& objectName, const std::vector<TSection>& sections,
               QWidget* parent = nullptr);

    QString Section(int index) const;
    void SetSection(int index, const QString& text);

private:
    std::vector<QLabel*> sections_;
};

} // namespace mivo
