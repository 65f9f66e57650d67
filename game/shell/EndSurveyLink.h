// The survey page offered when the game ends: "end_survey.url", an Internet shortcut
// beside the game's data. Only its web address is used, and only an http(s) one: the
// file is never handed to a shell or an opener that would run what it names.
#pragma once

#include <string>

// The `URL=` value of the [InternetShortcut] section; empty when there is none.
std::string ReadInternetShortcutUrl(const std::string& text);

// Opens the survey page in the browser when "end_survey.url" (from the current folder)
// exists; a link that is not a plain http(s) address is logged and not opened.
void OpenEndSurveyLink();
