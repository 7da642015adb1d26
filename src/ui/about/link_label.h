// A link label of the About dialog: underlined text whose tip (hint) holds the address it
// opens. It only reports the mouse; the dialog's lblHLGoogle* slots do the rest.
#pragma once

#include <QLabel>
#include <QString>

namespace mivo {

class TLinkLabel : public QLabel {
    Q_OBJECT
public:
    TLinkLabel(const QString& name, const QString& text, const QString& address,
               QWidget* parent = nullptr);

    QString Address() const { return toolTip(); }

Q_SIGNALS:
    void Click();
    void MouseEnter();
    void MouseLeave();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

} // namespace mivo
