// The texts of the page on a phone in the language it asks for.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// {"language": "en" or "ru", "texts": {source: text}}; Russian for any language but "en".
QByteArray PageTextsJson(const QString& language);
// Every source the page may ask for.
QStringList PageSources();

// One of the page's texts, by its Russian source, in `language` ("en" or "ru").
QString PageText(const QString& language, const char* source);

// The page's HTML as it is first shown in `language`: its texts and its lang attribute, so that
// nothing shows in another language before /texts.json comes.
QByteArray PageHtml(const QByteArray& html, const QString& language);
