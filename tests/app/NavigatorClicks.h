#pragma once

#include "app/TFormMain.h"
#include "widgets/TNavButton.h"
#include "widgets/TRecordNavigator.h"

#include <QTest>
#include <QWindow>
#include <algorithm>

// The window's navigator button of a style.
inline TNavButton* navButton(const TFormMain& form, dravik::TNavButtonStyle style)
{
    const auto index = std::find(std::begin(dravik::kNavButtons), std::end(dravik::kNavButtons), style)
        - std::begin(dravik::kNavButtons);
    return form.DBNavigator1->button(static_cast<int>(index));
}

// Clicks it through the window, as the platform delivers the click.
inline void clickNavButton(const TFormMain& form, dravik::TNavButtonStyle style)
{
    QWindow* window = form.windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, {},
        window->mapFromGlobal(navButton(form, style)->mapToGlobal(QPoint(12, 12))));
}
