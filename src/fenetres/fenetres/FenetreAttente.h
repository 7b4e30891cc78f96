#pragma once
// The wait window shown while a long task runs on the calling thread: shown at construction with its text,
// hidden at destruction. It comes from the progression factory registered in the extension registry, or
// else from the GUI's own wait windows. Main thread.

#include "noyau/threads/ZvPatience.h"

class TFenetreAttente final {
public:
  explicit TFenetreAttente(const String& ATexte = {});
  ~TFenetreAttente();
  TFenetreAttente(const TFenetreAttente&) = delete;
  TFenetreAttente& operator=(const TFenetreAttente&) = delete;

private:
  IRef<IProgression> FProgression;
};
