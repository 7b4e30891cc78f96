#include "noyau/traces/MasquageSecrets.h"

#include <QRegularExpression>

namespace {

// Group 1 is kept, group 2 is masked.
const QRegularExpression& MotifCommandeAuth() {
  static const QRegularExpression Motif(u"\\b(AUTH[ \\t]+[A-Za-z0-9_-]+[ \\t]+)([^\\r\\n]+)"_s,
                                        QRegularExpression::CaseInsensitiveOption);
  return Motif;
}

const QRegularExpression& MotifEnteteAutorisation() {
  static const QRegularExpression Motif(
      u"\\b((?:Proxy-)?Authorization[ \\t]*:[ \\t]*(?:[A-Za-z0-9_-]+[ \\t]+)?)([^\\r\\n]+)"_s,
      QRegularExpression::CaseInsensitiveOption);
  return Motif;
}

const QRegularExpression& MotifUrl() {
  static const QRegularExpression Motif(u"(\\b[A-Za-z][A-Za-z0-9+.-]*://[^/\\s:@]+:)([^/\\s@]+)@"_s);
  return Motif;
}

const QRegularExpression& MotifNomValeur() {
  static const QRegularExpression Motif(
      u"\\b((?:client_secret|access_token|refresh_token|id_token|device_code|code_verifier|password|passwd|"
      u"motdepasse|mot_de_passe|secret|token)\"?[ \\t]*[=:][ \\t]*)(\"[^\"]*\"|[^&\\s,;\"]+)"_s,
      QRegularExpression::CaseInsensitiveOption);
  return Motif;
}

String Masquer(const String& ATexte, const QRegularExpression& AMotif) {
  String Resultat;
  qsizetype Position = 0;
  auto Correspondances = AMotif.globalMatch(ATexte);
  while (Correspondances.hasNext()) {
    const auto Correspondance = Correspondances.next();
    const String Valeur = Correspondance.captured(2);
    Resultat += ATexte.mid(Position, Correspondance.capturedStart(2) - Position);
    Resultat += Valeur.startsWith(u'"') ? u'"' + CMasqueSecret.TexteFrancais() + u'"' : CMasqueSecret.TexteFrancais();
    Position = Correspondance.capturedEnd(2);
  }
  if (Position == 0) return ATexte;
  return Resultat + ATexte.mid(Position);
}

}  // namespace

String MasquerSecrets(const String& ATexte) {
  String Texte = Masquer(ATexte, MotifCommandeAuth());
  Texte = Masquer(Texte, MotifEnteteAutorisation());
  Texte = Masquer(Texte, MotifUrl());
  return Masquer(Texte, MotifNomValeur());
}
