/*
 * Decides between Russian and English and puts the choice in force. LanguageFor takes the key kept
 * in the ini file when it is a known one and otherwise falls back to the system's languages.
 * UseLanguage reloads two translators shared by all its calls, records the language and only then
 * has the open windows reworded, so LanguageInForce already gives the new value while they do it.
 */
#include "Language.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

#include "Settings.h"
#include "TIniFile.h"
#include "Texts.h"

namespace {

Language InForce = Language::Russian;

// Installed once each, loaded anew at every change of language.
QTranslator* Ours = nullptr;
QTranslator* Qts = nullptr;

} // namespace

Language SystemLanguage(const QStringList& uiLanguages, const QString& localeName)
{
    if (localeName == "C" || localeName == "POSIX" || localeName.startsWith("C.") ||
        uiLanguages.isEmpty())
        return Language::Russian;
    // Only the first preference decides: a list of en-US, ru-RU gives English.
    const QString first = uiLanguages.first().toLower();
    // The separator is part of the match: "uk-UA" and "ru_RU" count once lowered, while "bem" does
    // not pass for "be".
    for (const char* ours : {"ru", "uk", "be"})
        if (first == ours || first.startsWith(QString(ours) + "-") ||
            first.startsWith(QString(ours) + "_"))
            return Language::Russian;
    return Language::English;
}

Language SystemLanguage()
{
    const QLocale system = QLocale::system();
    return SystemLanguage(system.uiLanguages(), system.name());
}

std::optional<Language> LanguageFromKey(const std::string& key)
{
    const QString k = QString::fromStdString(key).trimmed().toLower();
    if (k == "ru")
        return Language::Russian;
    if (k == "en")
        return Language::English;
    return std::nullopt;
}

const char* LanguageKey(Language language)
{
    return language == Language::English ? "en" : "ru";
}

Language LanguageFor(const std::string& configPath)
{
    try {
        const TIniFile ini(configPath);
        if (auto kept = LanguageFromKey(ini.ReadString(WindowSection::Name, "language", "")))
            return *kept;
    } catch (const Failure&) {
        // Unreadable: the window says so when it reads the file; the system decides meanwhile.
    }
    return SystemLanguage();
}

bool UseLanguage(Language language, bool qtOwn)
{
    auto* application = QCoreApplication::instance();
    if (!Ours) {
        Ours = new QTranslator(application);
        Qts = new QTranslator(application);
    }
    // Both come out before they are loaded again, so a file that fails to load leaves nothing of
    // the previous language installed.
    QCoreApplication::removeTranslator(Ours);
    QCoreApplication::removeTranslator(Qts);
    InForce = language;
    const char* key = LanguageKey(language);
    // The Russian file holds only the plural forms: the sources are Russian already.
    if (Ours->load(QString(":/i18n/tavrik_%1.qm").arg(key)))
        QCoreApplication::installTranslator(Ours);
    const bool qtLoaded =
        qtOwn &&
        Qts->load(QLocale(language == Language::English ? QLocale::English : QLocale::Russian),
                  "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (qtLoaded)
        QCoreApplication::installTranslator(Qts);
    // A bare QCoreApplication has no widgets to reword.
    if (qobject_cast<QApplication*>(application))
        for (QWidget* window : QApplication::topLevelWidgets())
            Retranslate(window);
    return qtLoaded;
}

Language LanguageInForce()
{
    return InForce;
}
