#include "InputFileDialog.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>

namespace {

// "All Files (*.*)" becomes "All Files (*.*) (*)": the dialog matches the
// last pattern list and, with its details hidden, shows the text before it.
// A filter of one pattern shows it as part of its name ("FLV (*.flv)"); a
// long list hides behind its description ("All media files"). Every
// pattern matches its upper-case name too ("HOLIDAY.MP4").
struct DialogFilter {
    QString shown;    // what the dialog shows of it
    QString matching; // what the dialog is given
};

DialogFilter dialogFilter(const QString &filter) {
    static const QRegularExpression patternList(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch match = patternList.match(filter);
    if (!match.hasMatch())
        return {filter, filter};
    QStringList patterns =
        match.captured(1).split(QRegularExpression(QStringLiteral("[\\s;]+")), Qt::SkipEmptyParts);
    const QString shown =
        patterns.size() > 1 ? filter.left(match.capturedStart(0)).trimmed() : filter;
    QStringList matched;
    for (const QString &pattern : std::as_const(patterns)) {
        if (pattern == QStringLiteral("*.*")) {
            matched.append(QStringLiteral("*"));
            continue;
        }
        matched.append(pattern);
        if (pattern.toUpper() != pattern)
            matched.append(pattern.toUpper());
    }
    return {shown,
            shown + QStringLiteral(" (") + matched.join(QLatin1Char(' ')) + QLatin1Char(')')};
}

} // namespace

InputFileDialog::InputFileDialog(QWidget *parent, const QString &title, const QString &startPath,
                                 const QStringList &filters, const QString &activeFilter)
    : QFileDialog(parent, title, startPath), m_filters(filters) {
    for (const QString &filter : filters) {
        const DialogFilter given = dialogFilter(filter);
        m_shownFilters.append(given.shown);
        m_matchingFilters.append(given.matching);
    }
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::HideNameFilterDetails);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFiles);
    setNameFilters(m_matchingFilters);
    const qsizetype active = filters.indexOf(activeFilter);
    if (active >= 0)
        selectNameFilter(m_matchingFilters.at(active));
}

QString InputFileDialog::activeFilter() const {
    // The dialog answers with the text it shows.
    const QString selected = selectedNameFilter();
    qsizetype index = m_shownFilters.indexOf(selected);
    if (index < 0)
        index = m_matchingFilters.indexOf(selected);
    return index >= 0 ? m_filters.at(index) : selected;
}

QString InputFileDialog::chosenPath() const {
    return selectedFiles().value(0);
}

QStringList InputFileDialog::chosenPaths() const {
    return selectedFiles();
}

// Several files must exist, as the dialog checks; one typed name that names
// nothing yet is taken as it is, where the dialog would refuse it. Folders
// selected in the list are taken when Open is pressed, where the dialog
// would go into them; a name being typed still leads into its folder.
void InputFileDialog::accept() {
    const QStringList files = selectedFiles();
    if (files.size() == 1 && !QFileInfo::exists(files.constFirst())) {
        QDialog::accept();
        return;
    }
    const auto *nameBox = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    const bool typing = nameBox && nameBox->hasFocus();
    if (!typing && std::any_of(files.cbegin(), files.cend(),
                               [](const QString &path) { return QFileInfo(path).isDir(); })) {
        QDialog::accept();
        return;
    }
    QFileDialog::accept();
}
