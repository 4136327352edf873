// The language the program speaks: Russian (its texts as written) or English (translated).
#pragma once

#include <QStringList>
#include <optional>
#include <string>

enum class Language { Russian, English };

// With no language kept in config.ini: Russian where the system speaks Russian, Ukrainian or
// Belarusian, or has no locale at all (C, POSIX); English everywhere else.
Language SystemLanguage(const QStringList& uiLanguages, const QString& localeName);
Language SystemLanguage();
// "[window] language": "ru" or "en"; anything else is no choice.
std::optional<Language> LanguageFromKey(const std::string& key);
const char* LanguageKey(Language language);
// The language kept in `configPath`, else the system's.
Language LanguageFor(const std::string& configPath);

// Our translation and (with `qtOwn`) Qt's own for `language` put in force; every open window is
// said anew. False when Qt's own translation is missing (its dialogs then stay in English).
bool UseLanguage(Language language, bool qtOwn = true);
Language LanguageInForce();
