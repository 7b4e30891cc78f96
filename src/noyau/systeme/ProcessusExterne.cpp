#include "noyau/systeme/ProcessusExterne.h"

#include "noyau/dates/ZvTickCount.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/ExceptionSysteme.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <limits>

namespace {

// How often a wait through a wait service checks the process.
constexpr Int64 DelaiVerificationProcessus = 1000;
// How long a shell open waits for the opener's verdict: xdg-open and the file manager answer once the handler
// has started, or at once when they cannot open the target. Beyond that, the open is taken as started.
constexpr Int64 DelaiVerdictOuvreur = 10000;

struct TCommande {
  String Programme;
  QStringList Arguments;
};

bool EstExecutable(const String& AProgramme) {
  if (!AProgramme.contains(u'/')) return !QStandardPaths::findExecutable(AProgramme).isEmpty();
  const QFileInfo Infos(AProgramme);
  return Infos.isFile() && Infos.isExecutable();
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
    const String Chemin = AProgramme.contains(u'/') ? QFileInfo(AProgramme).absoluteFilePath()
                                                    : QStandardPaths::findExecutable(AProgramme);
    ACommande = {u"pkexec"_s, QStringList{Chemin.isEmpty() ? AProgramme : Chemin} + AParametres};
    return true;
  }
  return false;
}

bool AttendreAvecService(const IRef<IHandle>& AHandle, Cardinal& ACodeSortie, IAttente* AAttente, Int64 ADelai) {
  const IRef<IConditionAttenteFinProcessus> Condition(Creer<TConditionAttenteFinProcessus>(AHandle, ADelai));
  AAttente->Attendre(Condition.Get(), DelaiVerificationProcessus);
  const TypeResultatFinProcessus Resultat = Condition->GetResultatFinProcessus();
  if (Resultat.ArretApplication) throw CreerExceptionArretApplication();
  ACodeSortie = Resultat.CodeSortie;
  return !Resultat.DelaiDepasse;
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
  case TypeResultatAttente::Echec: break;
  }
  throw CreerExceptionDerniereErreurRes(RS_ErreurInterne_DSS, u"poll"_s);
}

// Runs an opener and answers whether it opened its target: its exit code, or true when it is still at work
// after DelaiVerdictOuvreur.
bool OuvrirPar(const TCommande& ACommande, const String& ADossier) {
  THandle LHandle = INVALID_HANDLE_VALUE;
  if (LancerProcessus(ACommande.Programme, ACommande.Arguments, ADossier, &LHandle) != 0) return false;
  // Closed on every way out; an opener still at work is then reaped in the background.
  const IRef<IHandle> Handle = CreerHandle(LHandle);
  Cardinal Code = 0;
  switch (AttendreFinProcessus(LHandle, DelaiVerdictOuvreur)) {
  case TypeResultatAttente::Termine: return LireCodeSortieProcessus(LHandle, Code) && Code == 0;
  case TypeResultatAttente::DelaiDepasse: return true;
  case TypeResultatAttente::Echec: break;
  }
  return false;
}

// The file URI of a path, with the commas that dbus-send would take for separators of its array escaped.
String UriFichier(const String& AChemin) {
  return String::fromLatin1(QUrl::fromLocalFile(QFileInfo(AChemin).absoluteFilePath()).toEncoded())
      .replace(u',', u"%2C"_s);
}

}  // namespace

TConditionAttenteFinProcessus::TConditionAttenteFinProcessus(const IRef<IHandle>& AHandle, Int64 ADelai)
    : TImplemente(true),
      FHandle(AHandle),
      FEcheance(ADelai == 0 ? std::numeric_limits<Int64>::max() : TickCountCourant() + ADelai) {}

bool TConditionAttenteFinProcessus::EstAtteinte(bool AArret, bool) {
  if (FTermine) return true;
  Cardinal Code = STILL_ACTIVE;
  const THandle Handle = FHandle->GetHandle();
  // A handle that cannot be read any more has nothing left to wait for.
  if (!LireCodeSortieProcessus(Handle, Code) || Code != STILL_ACTIVE) {
    FResultat.CodeSortie = Code == STILL_ACTIVE ? 0 : Code;
    FTermine = true;
  } else if (AArret) {
    FResultat.ArretApplication = true;
    TerminerProcessus(Handle, 0);
    FTermine = true;
  } else if (FEcheance != std::numeric_limits<Int64>::max() && TickCountCourant() > FEcheance) {
    FResultat.DelaiDepasse = true;
    FResultat.CodeSortie = CodeSortieDelaiDepasse;
    TerminerProcessus(Handle, CodeSortieDelaiDepasse);
    FTermine = true;
  }
  return FTermine;
}

bool LancerProgramme(const String& AProgramme, const QStringList& AParametres, const String& ADossier,
                     const String& AVerbe, bool AAvecParametres, bool ALeverSurEchec, IHandle* AHandle) {
  TCommande Commande;
  int Erreur = EINVAL;
  THandle Handle = INVALID_HANDLE_VALUE;
  if (CommandePourVerbe(AProgramme, AAvecParametres ? AParametres : QStringList(), AVerbe, Commande))
    Erreur = LancerProcessus(Commande.Programme, Commande.Arguments, ADossier, AHandle ? &Handle : nullptr);
  if (Erreur == 0) {
    if (AHandle) AHandle->SetHandle(Handle);
    return true;
  }
  if (ALeverSurEchec) throw Exception(RS_ErreurShellExecuteEx_SDS, {AProgramme, Erreur, SysErrorMessage(Erreur)});
  return false;
}

bool LancerProgrammeEtAttendre(const String& AProgramme, const QStringList& AParametres, const String& ADossier,
                               const String& AVerbe, bool AAvecParametres, bool ALeverSurEchec, Cardinal& ACodeSortie,
                               IAttente* AAttente, Int64 ADelai) {
  ACodeSortie = 0;
  // The windows are enabled again on every way out.
  void* const Fenetres = AAttente ? AAttente->DesactiverFenetres() : nullptr;
  const TALaSortie Reactiver([AAttente, Fenetres] {
    if (Fenetres) AAttente->ReactiverFenetres(Fenetres);
  });
  const IRef<IHandle> Handle = CreerHandle(INVALID_HANDLE_VALUE);
  if (!LancerProgramme(AProgramme, AParametres, ADossier, AVerbe, AAvecParametres, ALeverSurEchec, Handle.Get()))
    return false;
  return AAttente ? AttendreAvecService(Handle, ACodeSortie, AAttente, ADelai)
                  : AttendreSansService(Handle, ACodeSortie, ADelai);
}

void OuvrirDansExplorateur(const String& AChemin) {
  const String Dossier = AChemin.endsWith(u'/') ? AChemin : AChemin.left(AChemin.lastIndexOf(u'/') + 1);
  // The desktop's file manager shows the file selected in its folder, when it offers that service.
  if (!AChemin.endsWith(u'/') &&
      OuvrirPar({u"dbus-send"_s,
                 {u"--session"_s, u"--print-reply"_s, u"--dest=org.freedesktop.FileManager1"_s,
                  u"/org/freedesktop/FileManager1"_s, u"org.freedesktop.FileManager1.ShowItems"_s,
                  u"array:string:"_s + UriFichier(AChemin), u"string:"_s}},
                {}))
    return;
  LancerProgramme(Dossier.isEmpty() ? u"."_s : Dossier, {}, {}, u"explore"_s, false, true, nullptr);
}

bool OuvrirAvecShell(const String& AFichier, const String& AVerbe, const QStringList& AParametres,
                     const String& ADossier) {
  TCommande Commande;
  if (!CommandePourVerbe(AFichier, AParametres, AVerbe, Commande)) return false;
  if (Commande.Programme == u"xdg-open"_s) return OuvrirPar(Commande, ADossier);
  return LancerProgramme(AFichier, AParametres, ADossier, AVerbe, true, false, nullptr);
}

void OuvrirUrl(const String& AUrl) {
  const String Texte = AUrl.trimmed();
  if (Texte.isEmpty()) return;
  if (!OuvrirAvecShell(Texte, {}, {}, {})) OuvrirAvecShell(u"http://"_s + Texte, {}, {}, {});
}

bool SchemaUrlAutorise(const String& AUrl) {
  const QUrl Url(AUrl.trimmed(), QUrl::StrictMode);
  if (!Url.isValid()) return false;
  const String Schema = Url.scheme().toLower();
  if (Schema == u"mailto"_s) return !Url.path().isEmpty();
  return (Schema == u"http"_s || Schema == u"https"_s) && !Url.host().isEmpty();
}
