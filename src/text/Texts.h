// Our texts in the user's language. The Russian texts are the sources Qt Linguist keys the
// translations by (translations/tavrik_en.ts); with no translator in force they read as written.
#pragma once

#include <QString>
#include <exception>

#include "Failure.h"

class QObject;

// A text of ours in the language in force, where no class gives tr() its context (lupdate reads
// Tr as QCoreApplication::translate).
QString Tr(const char* context, const char* source, const char* disambiguation = nullptr,
           int n = -1);

// A text kept as its context and Russian source, so that it can be said again in another
// language. Qt Linguist finds it by the name Tx (lupdate reads Tx as QT_TRANSLATE_NOOP).
struct Text
{
    const char* Context;
    const char* Source;
    QString operator()() const;
};
constexpr Text Tx(const char* context, const char* source)
{
    return {context, source};
}

// Sets `object`'s property (text, title, windowTitle, toolTip, placeholderText, ...) to `text`
// now, and again from its source whenever Retranslate reaches the object.
void Bind(QObject* object, const char* property, Text text);
// The property that names the object: a button's or label's text, a menu's or group's title, a
// window's title.
const char* CaptionProperty(const QObject* object);
// Bound to the property that names the object.
template <class T> T* Caption(T* object, Text text)
{
    Bind(object, CaptionProperty(object), text);
    return object;
}
// Every bound property of `root` and of everything under it, said again in the language now
// in force.
void Retranslate(QObject* root);

// A phrase from a layer without Qt (context "Failure"), in the language in force.
QString Shown(const Phrase& phrase);
// What the error box says for `e`.
QString Shown(const std::exception& e);
