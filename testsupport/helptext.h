#pragma once

// What the help tells the user, for the tests that hold it against the programs. The help is
// the one the program folder ships, read from the folders its Lexovia.ini names and as the
// viewer reads it: the two XML recordsets, and a text topic's rich text from its record or
// from its file. A topic's text names things of a program in three ways:
// - a key: "F5", "Ctrl+Alt+C", "Shift+F2", or "the Delete key" for a key that has a name;
// - a menu item: the menu's title, " > ", then the item's caption ("Sets > Missing Icons List");
// - a control or a window: its caption, tooltip or title in bold. A bold phrase that ends with
//   a full stop or a question mark is a heading, not a name.
// A test links the help viewer's core (its recordset reader) and the services (the rich text).

#include "helpviewer/core/xmlrecordset.h"
#include "services/rtf.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QWidget>

namespace qvtest::helptext {

inline const QString kShippedData = QStringLiteral(QV_SOURCE_DIR "/data");

struct Topic {
    QString title;  // HelpTopic
    QString key;  // HelpContentKey
    QString type;  // TXT, RTF or PIC
    rtf::Document text;  // a picture topic has none
    QString plain;  // the text as the viewer shows it, one line a paragraph
};

// One value of the [HELP] section of the shipped Lexovia.ini, "" when it has none.
inline QString shippedHelpSetting(const QString& key)
{
    QFile ini(kShippedData + QStringLiteral("/Lexovia.ini"));
    if (!ini.open(QIODevice::ReadOnly))
        return QString();
    bool inHelp = false;
    for (const QByteArray& raw : ini.readAll().split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.startsWith(u'[')) {
            inHelp = line.compare(QLatin1String("[HELP]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (inHelp && eq > 0 && line.left(eq).compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return QString();
}

inline QByteArray shippedFile(const QString& setting, const QString& name)
{
    QFile f(kShippedData + u'/' + shippedHelpSetting(setting) + u'/' + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every topic of the shipped help, in the topic list's order; empty when it cannot be read.
inline QList<Topic> shippedTopics()
{
    const auto list = xmlrecordset::parse(shippedFile(QStringLiteral("XmlDir"), QStringLiteral("tHelp.xml")));
    const auto contents
        = xmlrecordset::parse(shippedFile(QStringLiteral("XmlDir"), QStringLiteral("tHelpContent.xml")));
    if (!list || !contents)
        return {};
    const HelpRecordset& l = list.value();
    const HelpRecordset& c = contents.value();
    const int contentKey = c.fieldIndex(QStringLiteral("HelpContentKey"));
    const int content = c.fieldIndex(QStringLiteral("Content"));
    QList<Topic> topics;
    for (const QStringList& row : l.rows()) {
        Topic t;
        t.title = row.value(l.fieldIndex(QStringLiteral("HelpTopic")));
        t.key = row.value(l.fieldIndex(QStringLiteral("HelpContentKey")));
        t.type = row.value(l.fieldIndex(QStringLiteral("ContentType")));
        QString stored;
        for (const QStringList& r : c.rows())
            if (r.value(contentKey) == t.key)
                stored = r.value(content);
        if (t.type == QLatin1String("TXT")) {
            t.text = rtf::parse(QStringView(stored));
        } else if (t.type == QLatin1String("RTF")) {
            const QByteArray bytes = shippedFile(QStringLiteral("RTFDir"), stored);
            t.text = rtf::looksLikeRtf(bytes) ? rtf::parse(bytes) : rtf::parse(QStringView(QString::fromLatin1(bytes)));
        }
        t.plain = t.text.plainText(QStringLiteral("\n"));
        topics.append(t);
    }
    return topics;
}

// A text found in a topic, and where.
struct Mention {
    QString text;
    qsizetype at = 0;
};

// The keys a text names.
inline QList<Mention> keys(const QString& text)
{
    static const QRegularExpression key(QStringLiteral(
        "(?<![\\w+])(?:(?:(?:Ctrl|Alt|Shift)\\+)+(?:F\\d{1,2}|[A-Z])|F\\d{1,2})(?![\\w+])|\\bthe (\\w+) key\\b"));
    QList<Mention> out;
    for (auto it = key.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength(1) > 0)
            out.append({m.captured(1), m.capturedStart(1)});
        else
            out.append({m.captured(0), m.capturedStart(0)});
    }
    return out;
}

// The menu items a text names: each mention holds the menu's title, and where the text after
// its " > " begins.
inline QList<Mention> menuPaths(const QString& text, const QStringList& menuTitles)
{
    static const QRegularExpression path(QStringLiteral("\\b(\\w+) > "));
    QList<Mention> out;
    for (auto it = path.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out.append({m.captured(1), m.capturedEnd(0)});
        if (!menuTitles.contains(m.captured(1)))
            out.last().at = -1;  // " > " after a word that is no menu's title
    }
    return out;
}

// A caption, tooltip or title as the help may name it: without its access key mark, the key
// a menu item shows, a closing "..." or ":" or remark in brackets, and "Don't " (an option
// that shows its state); blanks made single, letters small.
inline QString normalName(QString name)
{
    static const QRegularExpression keyOrRemark(QStringLiteral("\\s*(\\[[^\\]]*\\]|\\([^)]*\\))\\s*$"));
    name.remove(u'&');
    name = name.simplified();
    for (QString before; before != name;) {
        before = name;
        name.remove(keyOrRemark);
        if (name.endsWith(QLatin1String("...")))
            name.chop(3);
        if (name.endsWith(u':'))
            name.chop(1);
        name = name.trimmed();
    }
    if (name.startsWith(QLatin1String("Don't ")))
        name.remove(0, 6);
    return name.toLower();
}

// The names in bold of a topic, its title left out.
inline QStringList boldNames(const rtf::Document& doc)
{
    QStringList out;
    for (qsizetype p = 1; p < doc.paragraphs.size(); ++p) {
        QString bold;
        const auto flush = [&] {
            const QString name = bold.simplified();
            if (!name.isEmpty() && !name.endsWith(u'.') && !name.endsWith(u'?'))
                out << name;
            bold.clear();
        };
        for (const rtf::Run& run : doc.paragraphs.at(p).runs) {
            if (run.format.bold)
                bold += run.text;
            else
                flush();
        }
        flush();
    }
    return out;
}

// Every name a window shows the user, as normalName gives it: captions, tooltips, titles,
// labels, column headers and menu items, of the window and of all it holds.
inline QStringList namesShownBy(QWidget& window)
{
    QStringList out;
    const auto add = [&out](const QString& s) {
        const QString n = normalName(s);
        if (!n.isEmpty())
            out << n;
    };
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* w : std::as_const(widgets)) {
        add(w->toolTip());
        if (w->isWindow())
            add(w->windowTitle());
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            add(b->text());
        if (auto* l = qobject_cast<QLabel*>(w))
            add(l->text());
        if (auto* g = qobject_cast<QGroupBox*>(w))
            add(g->title());
        if (auto* m = qobject_cast<QMenu*>(w))
            add(m->title());
        if (auto* t = qobject_cast<QTableView*>(w); t && t->model())
            for (int c = 0; c < t->model()->columnCount(); ++c)
                add(t->model()->headerData(c, Qt::Horizontal).toString());
    }
    for (QAction* a : window.findChildren<QAction*>())
        add(a->text());
    return out;
}

}  // namespace qvtest::helptext
