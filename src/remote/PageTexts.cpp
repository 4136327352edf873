// The texts of the page on a phone, for /texts.json: the page asks for each by its Russian
// source, and a test checks that every one it asks for is here.
#include "PageTexts.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTranslator>
#include <algorithm>
#include <cstring>
#include <vector>

#include "Texts.h"

namespace {

// Holds the page's texts and gives them out in Russian or English: as a JSON table, one at a time,
// or put into the HTML. The Russian source is the key throughout, so a string changed here must
// change in the page and the translation too. Each function loads a translator of its own and does
// not install it, leaving the program's language alone. For a language other than "en", or when
// the translation cannot be loaded or lacks a text, the Russian stays.
const Text PageTexts[] = {
    Tx("Page", "Антенна"),
    Tx("Page", "Подключение…"),
    Tx("Page", "Связь с программой"),
    Tx("Page", "Мин. КСВ"),
    Tx("Page", "Резонанс"),
    Tx("Page", "кГц"),
    Tx("Page", "КСВ по частоте"),
    Tx("Page", "Резонанс по сканированиям"),
    Tx("Page", "Старт"),
    Tx("Page", "Повторять сканирование"),
    Tx("Page", "Заданный"),
    Tx("Page", "точка"),
    Tx("Page", "точки"),
    Tx("Page", "точек"),
    Tx("Page", "нет резонанса"),
    Tx("Page", "Цель (середина диапазона) %1 кГц"),
    Tx("Page", "Цель %1 кГц"),
    Tx("Page", "резонанс на цели"),
    Tx("Page", " · резонанс %1 кГц"),
    Tx("Page", " · резонанс ниже на %1 кГц"),
    Tx("Page", " · резонанс выше на %1 кГц"),
    Tx("Page", "укоротить на %1 %"),
    Tx("Page", "удлинить на %1 %"),
    Tx("Page", " · по %1 см с каждого плеча"),
    Tx("Page", " · у диполя по %1 см с каждого плеча"),
    Tx("Page", "укоротить на %1 см"),
    Tx("Page", "удлинить на %1 см"),
    Tx("Page", "Сканирование: %1"),
    Tx("Page", "Готово: %1"),
    Tx("Page", "Нажмите «Старт»"),
    Tx("Page", "на %1 кГц"),
    Tx("Page", "КСВ"),
    Tx("Page", "R, Ом"),
    Tx("Page", "X, Ом"),
    Tx("Page", "Идет сканирование…"),
    Tx("Page", "Сканирований пока нет"),
    Tx("Page", "%1 кГц"),
    Tx("Page", "Нужно хотя бы одно сканирование с резонансом"),
    Tx("Page", "цель %1"),
    Tx("Page", "Нет связи с программой, подключаюсь снова…"),
    Tx("Page", "Программа не ответила"),
    Tx("Page", "Анализатор потерян"),
    Tx("Page", "Анализатор молчит с %1"),
    Tx("Page", "Анализатор отвечает, но не сканированием"),
    Tx("Page", "Порт анализатора не открывается"),
    Tx("Page", " — повтор через %1 с"),
    Tx("Page", " — нажмите «Старт»"),
    Tx("Page", "Последнее сканирование: %1"),
    Tx("Page", "На антенне: %1, %2 м"),
    Tx("Page", "На антенне: кабель %1 Ом, VF %2, %3 м"),
    Tx("Page", "Идет обзор диапазонов: Старт после его конца"),
    Tx("Page", "Сканирование уже идет"),
    Tx("Page", "Старт с телефона не разрешен"),
    Tx("Page", "Старт не выполнен: %1"),
};

} // namespace

QStringList PageSources()
{
    QStringList sources;
    for (const Text& text : PageTexts)
        sources << QString::fromUtf8(text.Source);
    return sources;
}

QByteArray PageTextsJson(const QString& language)
{
    // The page's own translator: the program's language may be another.
    QTranslator english;
    // The file is loaded only when English is asked for, and a failed load counts as Russian.
    const bool inEnglish = language == "en" && english.load(":/i18n/tavrik_en.qm");
    QJsonObject texts;
    for (const Text& text : PageTexts) {
        const QString translated =
            inEnglish ? english.translate(text.Context, text.Source) : QString();
        // A text without a translation maps to itself, so every key in the table has a value to
        // show.
        texts.insert(QString::fromUtf8(text.Source),
                     translated.isEmpty() ? QString::fromUtf8(text.Source) : translated);
    }
    // Names the language really given: "en" asked for but not loaded is reported as "ru".
    return QJsonDocument(QJsonObject{{"language", inEnglish ? "en" : "ru"}, {"texts", texts}})
        .toJson(QJsonDocument::Compact);
}

// Looks the source up in the "Page" context directly, so it need not be in the table above.
QString PageText(const QString& language, const char* source)
{
    QTranslator english;
    if (language == "en" && english.load(":/i18n/tavrik_en.qm")) {
        const QString translated = english.translate("Page", source);
        if (!translated.isEmpty())
            return translated;
    }
    return QString::fromUtf8(source);
}

QByteArray PageHtml(const QByteArray& html, const QString& language)
{
    QTranslator english;
    // Without English the bytes go back untouched, with no pass through QString.
    if (language != "en" || !english.load(":/i18n/tavrik_en.qm"))
        return html;
    QString page = QString::fromUtf8(html);
    page.replace(R"(<html lang="ru">)", R"(<html lang="en">)");
    // The longest first: one text may hold another.
    std::vector<Text> texts(std::begin(PageTexts), std::end(PageTexts));
    // The lengths are in UTF-8 bytes, not letters, but a text that holds another is longer by
    // either measure. Texts of equal length may come in any order, since neither can hold the
    // other.
    std::sort(texts.begin(), texts.end(), [](const Text& a, const Text& b) {
        return std::strlen(a.Source) > std::strlen(b.Source);
    });
    for (const Text& text : texts) {
        const QString source = QString::fromUtf8(text.Source);
        // Escaped because it goes into markup: a quote or "<" in a translation would otherwise end
        // the attribute or open a tag.
        const QString translated = english.translate(text.Context, text.Source).toHtmlEscaped();
        if (translated.isEmpty())
            continue;
        // Only a text that fills a whole element or a whole quoted value is replaced: ">КСВ<" is,
        // while the same word inside ">КСВ по частоте<" is left for the longer text. A space or
        // line break next to the tag prevents the match.
        page.replace(">" + source + "<", ">" + translated + "<");
        page.replace('"' + source + '"', '"' + translated + '"');
    }
    return page.toUtf8();
}
