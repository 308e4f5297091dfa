// Standard descriptions of the runtime error numbers the program raises or
// meets, used when "RUNTIME.ERR" has no line for a number.
#include "core/services/error_report.h"

namespace {

struct ErrorText {
  int16_t number;
  const char* text;
};

constexpr ErrorText kTexts[] = {
    {5, "Ungültiger Prozeduraufruf oder ungültiges Argument"},
    {6, "Überlauf"},
    {7, "Nicht genügend Speicher"},
    {9, "Index außerhalb des gültigen Bereichs"},
    {11, "Division durch Null"},
    {13, "Typen unverträglich"},
    {48, "Fehler beim Laden einer Programmbibliothek"},
    {51, "Interner Fehler"},
    {52, "Dateiname oder Dateinummer falsch"},
    {53, "Datei nicht gefunden"},
    {54, "Dateimodus falsch"},
    {55, "Datei bereits geöffnet"},
    {57, "Fehler beim Lesen oder Schreiben des Geräts"},
    {58, "Datei existiert bereits"},
    {59, "Falsche Datensatzlänge"},
    {61, "Datenträger voll"},
    {62, "Einlesen hinter Dateiende"},
    {63, "Falsche Datensatznummer"},
    {67, "Zu viele Dateien"},
    {68, "Gerät nicht verfügbar"},
    {70, "Zugriff verweigert"},
    {71, "Datenträger nicht bereit"},
    {74, "Umbenennen auf ein anderes Laufwerk nicht möglich"},
    {75, "Fehler beim Zugriff auf Pfad oder Datei"},
    {76, "Pfad nicht gefunden"},
    {94, "Unzulässige Verwendung von Null"},
    {321, "Ungültiges Dateiformat"},
    {326, "Text der Ressourcentabelle nicht gefunden"},
    {481, "Ungültiges Bild"},
    {482, "Druckerfehler"},
    {483, "Der Druckertreiber unterstützt die angegebene Eigenschaft nicht"},
    {484, "Druckerinformationen konnten nicht abgerufen werden"},
    {32755, "Abbruch durch den Benutzer"},
};

}  // namespace

std::string StandardErrorDescription(int16_t n) {
  for (const auto& e : kTexts)
    if (e.number == n) return e.text;
  return "";
}
