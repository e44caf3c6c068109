#pragma once
// The program is Japanese whatever the machine's locale: Qt's own texts and
// what Qt formats with the program's locale (numbers, sizes, dates, the
// names of file types) follow Japanese, as the program's own texts do.
class QObject;

namespace platform {

// Makes Japanese the program's locale and installs Qt's Japanese texts,
// owned by `owner` (they are removed with it). Call it once the application
// object exists and before the first window.
void UseJapaneseLocale(QObject* owner);

}  // namespace platform
