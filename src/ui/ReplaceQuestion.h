#pragma once

#include <QString>
#include <QStringList>

// What the user chooses when output files exist already.
enum class ReplaceAnswer { Replace, KeepBoth, Skip, Cancel };

// The question asked before a conversion would replace existing output
// files: for one file "holiday.mp4 already exists in Converted. Replace
// it?" with Replace, Keep both and Cancel; for a batch the list of files
// with Replace all, Keep both, Skip them and Cancel.
struct ReplaceQuestion {
    QStringList fileNames; // the existing output files, without their folder
    QString folderName;    // the output folder's own name ("Converted")
    bool batch = false;    // several inputs: offers to skip them

    QString title() const;
    QString text() const;
    // The buttons' captions in the order they are shown, each with its
    // answer at the same place in answers().
    QStringList buttonCaptions() const;
    QList<ReplaceAnswer> answers() const;
};
