#pragma once

#include <QToolButton>

// A button that shows its 16 x 16 picture left of its caption, the two
// centred together. A flat one shows its edge only under the pointer or while
// pressed. It takes no keyboard focus.
class ImageButton : public QToolButton {
    Q_OBJECT
public:
    ImageButton(const QString& caption, const QIcon& picture, bool flat, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kSpacing = 4;
};
