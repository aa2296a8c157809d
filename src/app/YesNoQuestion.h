#pragma once

#include <QString>
#include <functional>

class QWidget;

// Asks the user a question that Yes or No answers; true for Yes.
using YesNoQuestion = std::function<bool(const QString& question)>;

// The modal question box: titled with the application name, the question
// icon, Yes and No, No the default so that Enter changes nothing.
bool askInQuestionBox(QWidget* parent, const QString& question);
