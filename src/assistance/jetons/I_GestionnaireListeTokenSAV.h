#pragma once
// The owner of the support tokens: it fills the token window's table, applies the user's choice, and says
// whether it has tokens to show. The console has none of its own; its caller gives it to the window.

#include "plateforme/Interface.h"

class TTableAffTokenSAV;

struct IGestionnaireListeTokenSAV : IInterface {
  static constexpr TGUID IID = TGUID::De("{AA3AF4F6-681B-423D-9E85-857E78E80193}");

  // ARevocation: the window revokes accesses; otherwise it grants new ones.
  virtual void Remplir(TTableAffTokenSAV& ATable, bool ARevocation) = 0;
  // The rows whose Coche is set.
  virtual void Appliquer(TTableAffTokenSAV& ATable) = 0;
  virtual bool ExisteTokens() = 0;

protected:
  ~IGestionnaireListeTokenSAV() = default;
};
