// Small constructors for the editor's named fields, so that every page
// creates its controls the same way (name, range, length, form default).
#pragma once

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;
class QWidget;

namespace tarvek {

QSpinBox* MakeSpin(QWidget* parent, const QString& name, int min, int max, int value);
// `maxLength` > 0 limits the text even when the program sets it (overtype
// fields); other fields limit typing with their key rule instead.
QLineEdit* MakeEdit(QWidget* parent, const QString& name, int maxLength = 0);
QComboBox* MakeCombo(QWidget* parent, const QString& name, const QStringList& items);
QCheckBox* MakeCheck(QWidget* parent, const QString& name, const QString& text = {});
QLabel* MakeLabel(QWidget* parent, const QString& text, const QString& name = {});
// The label beside `field`: the caption the editor's caption table gives the
// field (the printout quotes the same), with the field as its buddy.
QLabel* MakeFieldCaption(QWidget* parent, QWidget* field, const QString& name = {});
// A read-only line in the button-face colour (phone fields).
QLineEdit* MakeReadOnlyLine(QWidget* parent, const QString& name);
// A small picture button (phone buttons).
QToolButton* MakePhoneButton(QWidget* parent, const QString& name);
// "Name" followed by the number: "cbAlarm" 3 -> "cbAlarm3".
QString Numbered(const char* stem, int n);

}  // namespace tarvek
