#include "noyau/systeme/ProcessusExterne.h"

#include "noyau/systeme/ExceptionSysteme.h"
#include "noyau/dates/ZvTickCount.h"
#include "plateforme/ALaSortie.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <limits>

namespace {

// How often a wait through a wait service checks the process.
constexpr Int64 DelaiVerificationProcessus = 1000;

struct TCommande {
  String Programme;
  QStringList Arguments;
};

bool EstExecutable(const String& AProgramme) {
  if (!AProgramme.contains(u'/')) return !QStandardPaths::findExecutable(AProgramme).isEmpty();
  const QFileInfo infos(AProgramme);
  return infos.isFile() && infos.isExecutable();
}

// xdg-open takes one target; a name beginning with "-" would be read as one of its options.
String CibleXdgOpen(const String& ACible) { return ACible.startsWith(u'-') ? u"./"_s + ACible : ACible; }

// The command for a verb; false for an unknown verb.
bool CommandePourVerbe(const String& AProgramme, const QStringList& AParametres, const String& AVerbe,
                       TCommande& ACommande) {
  if (AVerbe.isEmpty() || AVerbe == u"open"_s) {
    if (EstExecutable(AProgramme))
      ACommande = {AProgramme, AParametres};
    else
      ACommande = {u"xdg-open"_s, {CibleXdgOpen(AProgramme)}};
    return true;
  }
  if (AVerbe == u"explore"_s) {
    ACommande = {u"xdg-open"_s, {CibleXdgOpen(AProgramme)}};
    return true;
  }
  if (AVerbe == u"runas"_s) {
    // pkexec wants the program's full path.
    const String chemin = AProgramme.contains(u'/') ? QFileInfo(AProgramme).absoluteFilePath()
                                                    : QStandardPaths::findExecutable(AProgramme);
    ACommande = {u"pkexec"_s, QStringList{chemin.isEmpty() ? AProgramme : chemin} + AParametres};
    return true;
  }
  return false;
}

bool AttendreAvecService(const IRef<IHandle>& AHandle, Cardinal& ACodeSortie, IAttente* AAttente, Int64 ADelai) {
  const IRef<IConditionAttenteFinProcessus> condition(Creer<TConditionAttenteFinProcessus>(AHandle, ADelai));
  AAttente->Attendre(condition.Get(), DelaiVerificationProcessus);
  const TypeResultatFinProcessus resultat = condition->GetResultatFinProcessus();
  if (resultat.ArretApplication) throw CreerExceptionArretApplication();
  ACodeSortie = resultat.CodeSortie;
  return !resultat.DelaiDepasse;
}

bool AttendreSansService(const IRef<IHandle>& AHandle, Cardinal& ACodeSortie, Int64 ADelai) {
  switch (AttendreFinProcessus(AHandle->GetHandle(), ADelai)) {
    case TypeResultatAttente::Termine:
      if (!LireCodeSortieProcessus(AHandle->GetHandle(), ACodeSortie))
        throw CreerExceptionDerniereErreurRes(RS_ErreurInterne_DSS, u"waitid"_s);
      return true;
    case TypeResultatAttente::DelaiDepasse:
      ACodeSortie = CodeSortieDelaiDepasse;
      TerminerProcessus(AHandle->GetHandle(), CodeSortieDelaiDepasse);
      return false;
    case TypeResultatAttente::Echec:
      break;
  }
  throw CreerExceptionDerniereErreurRes(RS_ErreurInterne_DSS, u"poll"_s);
}

}  // namespace

TConditionAttenteFinProcessus::TConditionAttenteFinProcessus(const IRef<IHandle>& AHandle, Int64 ADelai)
    : TImplemente(true),
      FHandle(AHandle),
      FEcheance(ADelai == 0 ? std::numeric_limits<Int64>::max() : TickCountCourant() + ADelai) {}

bool TConditionAttenteFinProcessus::EstAtteinte(bool AArret, bool) {
  if (FTermine) return true;
  Cardinal code = STILL_ACTIVE;
  const THandle handle = FHandle->GetHandle();
  // A handle that cannot be read any more has nothing left to wait for.
  if (!LireCodeSortieProcessus(handle, code) || code != STILL_ACTIVE) {
    FResultat.CodeSortie = code == STILL_ACTIVE ? 0 : code;
    FTermine = true;
  } else if (AArret) {
    FResultat.ArretApplication = true;
    TerminerProcessus(handle, 0);
    FTermine = true;
  } else if (FEcheance != std::numeric_limits<Int64>::max() && TickCountCourant() > FEcheance) {
    FResultat.DelaiDepasse = true;
    FResultat.CodeSortie = CodeSortieDelaiDepasse;
    TerminerProcessus(handle, CodeSortieDelaiDepasse);
    FTermine = true;
  }
  return FTermine;
}

bool LancerProgramme(const String& AProgramme, const QStringList& AParametres, const String& ADossier,
                     const String& AVerbe, bool AAvecParametres, bool ALeverSurEchec, IHandle* AHandle) {
  TCommande commande;
  int erreur = EINVAL;
  THandle handle = INVALID_HANDLE_VALUE;
  if (CommandePourVerbe(AProgramme, AAvecParametres ? AParametres : QStringList(), AVerbe, commande))
    erreur = LancerProcessus(commande.Programme, commande.Arguments, ADossier, AHandle ? &handle : nullptr);
  if (erreur == 0) {
    if (AHandle) AHandle->SetHandle(handle);
    return true;
  }
  if (ALeverSurEchec) throw Exception(RS_ErreurShellExecuteEx_SDS, {AProgramme, erreur, SysErrorMessage(erreur)});
  return false;
}

bool LancerProgrammeEtAttendre(const String& AProgramme, const QStringList& AParametres, const String& ADossier,
                               const String& AVerbe, bool AAvecParametres, bool ALeverSurEchec,
                               Cardinal& ACodeSortie, IAttente* AAttente, Int64 ADelai) {
  ACodeSortie = 0;
  // The windows are enabled again on every way out.
  void* const LFenetres = AAttente ? AAttente->DesactiverFenetres() : nullptr;
  const TALaSortie LReactiver([AAttente, LFenetres] {
    if (LFenetres) AAttente->ReactiverFenetres(LFenetres);
  });
  const IRef<IHandle> handle = CreerHandle(INVALID_HANDLE_VALUE);
  if (!LancerProgramme(AProgramme, AParametres, ADossier, AVerbe, AAvecParametres, ALeverSurEchec, handle.Get()))
    return false;
  return AAttente ? AttendreAvecService(handle, ACodeSortie, AAttente, ADelai)
                  : AttendreSansService(handle, ACodeSortie, ADelai);
}

void OuvrirDansExplorateur(const String& AChemin) {
  const String dossier = AChemin.endsWith(u'/') ? AChemin : AChemin.left(AChemin.lastIndexOf(u'/') + 1);
  LancerProgramme(dossier.isEmpty() ? u"."_s : dossier, {}, {}, u"explore"_s, false, true, nullptr);
}

bool OuvrirAvecShell(const String& AFichier, const String& AVerbe, const QStringList& AParametres,
                     const String& ADossier) {
  return LancerProgramme(AFichier, AParametres, ADossier, AVerbe, true, false, nullptr);
}

void OuvrirUrl(const String& AUrl) {
  const String texte = AUrl.trimmed();
  if (texte.isEmpty()) return;
  static const QRegularExpression schema(u"^[A-Za-z][A-Za-z0-9+.-]*:"_s);
  const bool adresse = schema.match(texte).hasMatch() || QFileInfo::exists(texte);
  OuvrirAvecShell(adresse ? texte : u"http://"_s + texte, {}, {}, {});
}

bool SchemaUrlAutorise(const String& AUrl) {
  const QUrl url(AUrl.trimmed(), QUrl::StrictMode);
  if (!url.isValid()) return false;
  const String schema = url.scheme().toLower();
  if (schema == u"mailto"_s) return !url.path().isEmpty();
  return (schema == u"http"_s || schema == u"https"_s) && !url.host().isEmpty();
}
