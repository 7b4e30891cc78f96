#pragma once
// Service parameters given as they are, title included; a bare service name leaves every other value empty.

#include "serveurs/servicesnt/ParametresServiceNT.h"

class TParametresServiceNTStd final : public TParametresServiceNT {
  NORVIK_CLASSE(TParametresServiceNTStd, TParametresServiceNT);

  explicit TParametresServiceNTStd(const String& AIdentifiant, const String& ATitre = String(),
                                   const String& ADescription = String(), const String& AExecutable = String(),
                                   const QStringList& AArguments = {}, const QStringList& ADependances = {},
                                   const String& ALogin = String());

  String GetTitre() override { return FTitre; }

protected:
  ~TParametresServiceNTStd() override = default;

private:
  const String FTitre;
};
