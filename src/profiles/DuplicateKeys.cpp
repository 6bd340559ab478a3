#include "DuplicateKeys.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QSet>

namespace {

// One open object or array, and in an object the keys seen so far.
struct OpenValue {
    bool isObject = false;
    bool expectsKey = false;
    QSet<QString> keys;
};

// The end of the string that starts with the quote at `start`: the index of
// its closing quote.
qsizetype stringEnd(const QByteArray &json, qsizetype start) {
    qsizetype i = start + 1;
    while (i < json.size() && json.at(i) != '"')
        i += json.at(i) == '\\' ? 2 : 1;
    return i;
}

// The text of a key with its escapes undone, so that "\u0041" and "A" are
// the same key.
QString keyText(const QByteArray &quoted) {
    return QJsonDocument::fromJson('[' + quoted + ']').array().at(0).toString();
}

} // namespace

QString firstRepeatedKey(const QByteArray &json) {
    QList<OpenValue> open;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json.at(i);
        if (c == '{' || c == '[') {
            open.append({c == '{', c == '{', {}});
        } else if ((c == '}' || c == ']') && !open.isEmpty()) {
            open.removeLast();
        } else if (c == ',' && !open.isEmpty()) {
            open.last().expectsKey = open.last().isObject;
        } else if (c == '"') {
            const qsizetype end = stringEnd(json, i);
            if (!open.isEmpty() && open.last().expectsKey) {
                const QString key = keyText(json.mid(i, end - i + 1));
                if (open.last().keys.contains(key))
                    return key;
                open.last().keys.insert(key);
                open.last().expectsKey = false;
            }
            i = end;
        }
    }
    return {};
}
