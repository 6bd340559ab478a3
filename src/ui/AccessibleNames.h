#pragma once

#include <QString>

class QLabel;
class QWidget;

// Names the window's inputs for assistive technology, after the labels the
// user sees.

// Makes `label` the visible label of `input` and gives the input
// `accessibleName`. Where the label's text alone would not tell two inputs
// apart ("Codec" in both groups), the name says more than the label, and the
// label carries that name too: on Linux a list is announced through its
// label, not through a name of its own.
void labelInput(QLabel *label, QWidget *input, const QString &accessibleName);

// Names an input that has no label of its own beside it.
void nameInput(QWidget *input, const QString &accessibleName);
