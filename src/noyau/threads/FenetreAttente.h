#pragma once
// The wait window shown while an SMTP dialogue runs on the calling thread: shown at construction, hidden at
// destruction. Nothing where no progression factory is registered. Main thread.

#include "noyau/threads/ZvPatience.h"

class TFenetreAttenteMessagerie final {
public:
  TFenetreAttenteMessagerie();
  ~TFenetreAttenteMessagerie();
  TFenetreAttenteMessagerie(const TFenetreAttenteMessagerie&) = delete;
  TFenetreAttenteMessagerie& operator=(const TFenetreAttenteMessagerie&) = delete;

private:
  IRef<IProgression> FProgression;
};
