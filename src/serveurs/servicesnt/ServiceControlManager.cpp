/*
 * Installs, deletes, reads and lists services through the backend passed to each call, and brings
 * one to a requested state. Nothing is remembered between calls. Installing, deleting, reading and
 * listing turn an EGestionServicesNT into false or an empty list, whereas ChangerEtatServiceNT
 * lets a refusal of its request reach the caller. The listing is built on the reading of single
 * services, and the bulk deletion on the listing, the single deletion and a fresh look at the
 * state.
 */
#include "serveurs/servicesnt/ServiceControlManager.h"

#include "noyau/dates/HorlogeApplication.h"
#include "noyau/threads/I_Attente.h"
#include "plateforme/Format.h"

#include <QFileInfo>
#include <QThread>

namespace {

constexpr Int64 PasAttenteMs = 1000;
// Used when the service gives a wait hint of 0, which would otherwise put the deadline at the very
// moment of the reading.
constexpr Int64 AttenteSansIndicationMs = 10000;

// States 1, 4 and 7 are settled and 0 is unreadable or gone; none of them is pending, so each ends
// the wait in ChangerEtatServiceNT.
bool EstEnAttente(Cardinal AEtat) { return AEtat == 2 || AEtat == 3 || AEtat == 5 || AEtat == 6; }

// An empty argument is shown as a pair of double quotes so that it stays visible in the command.
String ArgumentAffiche(const String& AArgument) {
  return AArgument.isEmpty() || AArgument.contains(u' ') || AArgument.contains(u'"') ? u'"' + AArgument + u'"'
                                                                                     : AArgument;
}

// The version of the program; empty when it cannot be read.
TypeVersion VersionExecutable(const String& AExecutable) {
  // A failure here costs only the version: the rest of the service's information is still
  // delivered.
  if (AExecutable.isEmpty() || !QFileInfo(AExecutable).isFile()) return {};
  try {
    return TypeVersion::DepuisFichier(AExecutable);
  } catch (const Exception&) {
    return {};
  }
}

// The state, 0 when the backend cannot read it.
TypeEtatServiceNT LireEtat(IGestionServicesNT& AGestion, const String& ANom) {
  TypeDefinitionServiceNT Definition;
  TypeEtatServiceNT Etat;
  try {
    // A failed reading returns a fresh value rather than Etat, so nothing the backend may have
    // partly filled in gets out.
    if (!AGestion.LireServiceNT(ANom, Definition, Etat)) return {};
  } catch (const EGestionServicesNT&) {
    return {};
  }
  return Etat;
}

// Waits through the caller's AAttente instead of putting the thread to sleep, with the delay
// measured on the application's clock.
void AttendrePas(IAttente& AAttente) {
  const IRef<IConditionFinDAttente> Condition(
      Creer<TConditionAttenteDelai>(PasAttenteMs, &THorlogeApplication::Maintenant));
  AAttente.Attendre(Condition.Get(), PasAttenteMs);
}

// Compares code units and folds ASCII letters only, so the order does not depend on the locale:
// "norvik" and "Norvik" are equal, while "É" (U+00C9) comes before "é" (U+00E9) and both come
// after "z".
bool TitreAvant(const String& A, const String& B) {
  const auto Minuscule = [](QChar C) { return C.unicode() < 128 ? C.toLower() : C; };
  return std::lexicographical_compare(A.begin(), A.end(), B.begin(), B.end(),
                                      [&](QChar X, QChar Y) { return Minuscule(X) < Minuscule(Y); });
}

}  // namespace

String TypeInfosServiceNT::LibelleEtat() const {
  switch (Etat) {
  case 1: return ServiceControlManager_RS_Arrete.Chaine();
  case 2: return ServiceControlManager_RS_EnDemarrage.Chaine();
  case 3: return ServiceControlManager_RS_EnArret.Chaine();
  case 4: return ServiceControlManager_RS_Demarre.Chaine();
  case 5: return ServiceControlManager_RS_EnRedemarrage.Chaine();
  case 6: return ServiceControlManager_RS_VaEtreSuspendu.Chaine();
  case 7: return ServiceControlManager_RS_Suspendu.Chaine();
  default: return {};
  }
}

String TypeInfosServiceNT::LibelleModeDemarrage() const {
  // Windows numbers boot and system start 0 and 1; they share the label of mode 2. The unreadable
  // mode 5 falls through to the empty text.
  switch (ModeDemarrage) {
  case 0:
  case 1:
  case 2: return ServiceControlManager_RS_Automatique.Chaine();
  case 3: return ServiceControlManager_RS_Manuel.Chaine();
  case 4: return ServiceControlManager_RS_Desactive.Chaine();
  default: return {};
  }
}

bool TServiceControlManager::InstallerServiceNT(IGestionServicesNT& AGestion, const String& AIdentifiant,
                                                const String& ATitre, const String& ADescription,
                                                const String& AExecutable, const QStringList& AArguments,
                                                const String& ANomCompte, const QStringList& ADependances,
                                                bool AAjouterPrefixeNorvik) {
  // Filled by position, so the values must follow the order of the fields in
  // TypeDefinitionServiceNT.
  const TypeDefinitionServiceNT Definition{AIdentifiant, ATitre,     ADescription, AExecutable,
                                           AArguments,   ANomCompte, ADependances};
  try {
    AGestion.Creer(DefinitionServiceInstalle(Definition, AAjouterPrefixeNorvik));
  } catch (const EGestionServicesNT&) {
    return false;
  }
  return true;
}

bool TServiceControlManager::DesinstallerServiceNT(IGestionServicesNT& AGestion, const String& AIdentService) {
  try {
    // An unknown service gives false without a deletion being asked for. True means that the
    // backend raised nothing, not that the service is gone, which is why the bulk deletion reads
    // the state again.
    if (!AGestion.ServiceNTEstInstalle(AIdentService)) return false;
    AGestion.Supprimer(AIdentService);
  } catch (const EGestionServicesNT&) {
    return false;
  }
  return true;
}

String TServiceControlManager::LigneApresSuppression(Cardinal AEtat, const String& ATitre) {
  // Indexed by the state itself, so the order is fixed: 0 gives the "deleted" line, 4 the
  // "running" one, 7 the "suspended" one, and 8 or more an empty text.
  static constexpr const TChaineRessource* Lignes[] = {&ServiceControlManager_RS_Supprime_S,
                                                       &ServiceControlManager_RS_ResteArrete_S,
                                                       &ServiceControlManager_RS_ResteEnDemarrage_S,
                                                       &ServiceControlManager_RS_ResteEnArret_S,
                                                       &ServiceControlManager_RS_ResteLance_S,
                                                       &ServiceControlManager_RS_ResteEnRedemarrage_S,
                                                       &ServiceControlManager_RS_ResteVaEtreSuspendu_S,
                                                       &ServiceControlManager_RS_ResteSuspendu_S};
  return AEtat < std::size(Lignes) ? Format(*Lignes[AEtat], {ATitre}) : String();
}

void TServiceControlManager::DesinstallerServicesNorvik(IGestionServicesNT& AGestion, const String& ACritereTitre,
                                                        String& AMessage) {
  AMessage.clear();
  // The list is complete before the first deletion, so removing services does not disturb the
  // walk.
  for (const TypeInfosServiceNT& Service : ListerServicesNorvik(AGestion, ACritereTitre, String(), true)) {
    // The result is not needed: the report's line is drawn from the state read afterwards.
    DesinstallerServiceNT(AGestion, Service.Ident);
    // Leaves the manager time to finish the deletion before the state is read. The calling thread
    // is blocked meanwhile, at least one second per service.
    QThread::msleep(1000);
    if (!AMessage.isEmpty()) AMessage += u"\r\n"_s;
    AMessage += LigneApresSuppression(EtatDuServiceNT(AGestion, Service.Ident), Service.Titre);
  }
}

bool TServiceControlManager::GetInfosServiceNT(IGestionServicesNT& AGestion, const String& AIdentifiantServiceNT,
                                               TypeInfosServiceNT& AInfosServiceNT, bool AAvecVersion) {
  // Reset first, so that a failed reading leaves the caller with the unknown state and mode and no
  // values from an earlier call.
  AInfosServiceNT = TypeInfosServiceNT();
  TypeDefinitionServiceNT Definition;
  TypeEtatServiceNT Etat;
  try {
    if (!AGestion.LireServiceNT(AIdentifiantServiceNT, Definition, Etat)) return false;
  } catch (const EGestionServicesNT&) {
    return false;
  }
  AInfosServiceNT.Ident = AIdentifiantServiceNT;
  AInfosServiceNT.Titre = Definition.Titre;
  AInfosServiceNT.Description = Definition.Description;
  // The quotes are put even around a path without blanks, because ListerServicesNorvik finds the
  // program between the first two: "/opt/a b/x" -svc gives /opt/a b/x.
  AInfosServiceNT.Executable = u'"' + Definition.CheminExecutable + u'"';
  for (const String& Argument : Definition.Arguments)
    AInfosServiceNT.Executable += u' ' + ArgumentAffiche(Argument);
  if (AAvecVersion) AInfosServiceNT.Version = VersionExecutable(Definition.CheminExecutable);
  AInfosServiceNT.Etat = Etat.Etat;
  AInfosServiceNT.ModeDemarrage = Etat.ModeDemarrage;
  return true;
}

QList<TypeInfosServiceNT> TServiceControlManager::ListerServicesNorvik(IGestionServicesNT& AGestion,
                                                                       const String& ACritereTitre,
                                                                       const String& AFichierExe,
                                                                       bool AAvecVersionExe) {
  QList<TypeInfosServiceNT> Resultat;
  QStringList Noms;
  try {
    Noms = AGestion.ListerServicesNT();
  } catch (const EGestionServicesNT&) {
    return Resultat;
  }
  const String Prefixe = String::fromUtf16(PrefixeTitreServicesNorvik);
  for (const String& Nom : Noms) {
    TypeInfosServiceNT Infos;
    // A service that vanishes between the listing of names and its own reading is passed over, and
    // the others are still listed.
    if (!GetInfosServiceNT(AGestion, Nom, Infos, AAvecVersionExe) || !Infos.Titre.startsWith(Prefixe)) continue;
    // This criterion respects case, unlike the program filter below.
    if (!ACritereTitre.isEmpty() && !Infos.Titre.contains(ACritereTitre) && !Nom.contains(ACritereTitre)) continue;
    // The program is the quoted part of the command.
    if (!AFichierExe.isEmpty() && !Infos.Executable.section(u'"', 1, 1).toLower().startsWith(AFichierExe.toLower()))
      continue;
    // Finds the first entry whose title does not come before the new one, which keeps the list
    // sorted at each insertion. With A and C present, B stops at C and lands between them; of two
    // equal titles the later one read goes first.
    const auto Position = std::find_if(Resultat.begin(), Resultat.end(), [&](const TypeInfosServiceNT& AAutre) {
      return !TitreAvant(AAutre.Titre, Infos.Titre);
    });
    Resultat.insert(Position, Infos);
  }
  return Resultat;
}

bool TServiceControlManager::ServiceNTEstInstalle(IGestionServicesNT& AGestion, const String& AIdentService) {
  // Installed here means that a known state could be read, so a refusal by the backend answers
  // false instead of raising.
  return EtatDuServiceNT(AGestion, AIdentService) != SERVICE_ETAT_INCONNU;
}

Cardinal TServiceControlManager::EtatDuServiceNT(IGestionServicesNT& AGestion, const String& AIdentService) {
  try {
    return AGestion.EtatDuServiceNT(AIdentService);
  } catch (const EGestionServicesNT&) {
    return SERVICE_ETAT_INCONNU;
  }
}

bool TServiceControlManager::ChangerEtatServiceNT(IGestionServicesNT& AGestion, const String& AIdentService,
                                                  Cardinal AEtatDemande, IAttente& AAttente, Cardinal& AEtatObtenu,
                                                  Cardinal& AExitCodeSpecifique) {
  AExitCodeSpecifique = 0;
  // Must precede the reading: LireEtat gives 0 for an unknown service, which would pass for
  // success when deletion (0) is asked for.
  if (!AGestion.ServiceNTEstInstalle(AIdentService))
    throw EGestionServicesNT(GestionServicesNT_RS_Inconnu_S, {AIdentService});
  TypeEtatServiceNT Etat = LireEtat(AGestion, AIdentService);
  AEtatObtenu = Etat.Etat;
  if (AEtatObtenu == AEtatDemande) return true;
  switch (AEtatDemande) {
  case SERVICE_ETAT_INCONNU: AGestion.Supprimer(AIdentService); break;
  case SERVICE_STOPPED: AGestion.Arreter(AIdentService); break;
  case SERVICE_RUNNING: AGestion.Demarrer(AIdentService); break;
  default: break;
  }
  // Gives the service time to leave its old state. Read at once, a service just asked to start
  // could still show 1, which is not pending, and the loop would be skipped.
  AttendrePas(AAttente);
  Etat = LireEtat(AGestion, AIdentService);
  AEtatObtenu = Etat.Etat;
  // The hint is taken once, after this first pause, and serves for every later extension of the
  // deadline.
  const Int64 Indication = Etat.AttenteMs != 0 ? Etat.AttenteMs : AttenteSansIndicationMs;
  Int64 Echeance = THorlogeApplication::Maintenant() + Indication;
  Cardinal PointControle = Etat.PointControle;
  while (EstEnAttente(AEtatObtenu)) {
    AttendrePas(AAttente);
    Etat = LireEtat(AGestion, AIdentService);
    AEtatObtenu = Etat.Etat;
    const Int64 Maintenant = THorlogeApplication::Maintenant();
    // Only a checkpoint above the highest seen counts as progress and restarts the full hint. With
    // a hint of 3000 and a checkpoint that stands still, readings at 1000, 2000 and 3000 ms go on
    // and one at 4000 ms gives up. A service that keeps advancing is followed without an overall
    // limit.
    if (Etat.PointControle > PointControle) {
      Echeance = Maintenant + Indication;
      PointControle = Etat.PointControle;
    } else if (Maintenant > Echeance) {
      break;
    }
  }
  const bool Atteint = AEtatObtenu == AEtatDemande;
  // Taken from the last reading; for any other request, or after a successful start, the code
  // stays 0.
  if (!Atteint && AEtatDemande == SERVICE_RUNNING) AExitCodeSpecifique = Etat.CodeSortie;
  return Atteint;
}
