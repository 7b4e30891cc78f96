#pragma once
// The error of the HTTP engine and of the proxy settings store: the failed call, the engine's or the
// system's code and its text.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Types.h"

inline constexpr TChaineRessource ExceptionWinhttp_RS_Echec{u"Échec de la requête http", u"ExceptionWinhttp_RS_Echec"};
inline constexpr TChaineRessource ExceptionWinhttp_RS_ErreurNonPrecisee{u"Erreur non précisée.",
                                                                        u"ExceptionWinhttp_RS_ErreurNonPrecisee"};

class EExceptionWinhttp : public Exception {
public:
  // "Échec de la requête http"; with a code, " (" AComplInfo " - " "0x" the code in 8 hexadecimal digits ")",
  // CR LF and ATexte ("Erreur non précisée." when empty); without a code, " (" AComplInfo ")" when given.
  EExceptionWinhttp(Cardinal ACode, const String& AComplInfo, const String& ATexte = {});

  Cardinal Code() const { return FCode; }

  QString NomClasse() const override { return QStringLiteral("EExceptionWinhttp"); }
  std::unique_ptr<Exception> Cloner() const override { return std::make_unique<EExceptionWinhttp>(*this); }
  [[noreturn]] void Relancer() const override { throw EExceptionWinhttp(*this); }

private:
  Cardinal FCode;
};
