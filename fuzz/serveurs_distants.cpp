// Any bytes as the console's parameter file holding its list of remote servers: the list reads what it can,
// each entry either kept or refused with its message, never a fault. Writing the list back (as any change
// does) and reading it again gives the same entries and refuses the same number, the refused ones kept as
// they were written.
#include "serveurs/distants/ListeServeursAdministresADistance.h"

#include "application/ServicesApplication.h"
#include "support/BoucleQtTest.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

IRef<IGestionTraitementDiffere>& TraitementDiffereListeDistante() {
  static IRef<IGestionTraitementDiffere> Traitement;
  return Traitement;
}

IRef<IListeServeursAdministresADistance> OuvrirListeDistante(const String& AFichier) {
  const IRef<IPersistanceParametresApplicatif> Persistance(
      Creer<TPersistanceParametresApplicatif>(AFichier, u"1"_s, TypeNiveauDossierSpecial::NDS_Application));
  return IRef<IListeServeursAdministresADistance>(
      Creer<TListeServeursAdministresADistance>(Persistance, TraitementDiffereListeDistante(), QList<Word>{}));
}

bool MemesServeursDistants(const TypeServeurAdministreADistance& A, const TypeServeurAdministreADistance& B) {
  const bool AvecAdresse = A.AdresseIPRetenue.ss_family != AF_UNSPEC;
  return A.AdresseServeur == B.AdresseServeur && A.PortServeur == B.PortServeur && A.Nom == B.Nom &&
         A.Description == B.Description && A.AdresseIPRetenue.ss_family == B.AdresseIPRetenue.ss_family &&
         (!AvecAdresse || AdresseSocketEnChaine(A.AdresseIPRetenue) == AdresseSocketEnChaine(B.AdresseIPRetenue));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ApplicationQtNoyau();
  TServicesApplication::SetBouclePrincipaleDisponible(true);
  TraitementDiffereListeDistante() =
      IRef<IGestionTraitementDiffere>(Creer<TGestionTraitementDiffere>([] { return false; }));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  const QTemporaryDir Dossier;
  if (!Dossier.isValid()) std::abort();
  const String Fichier = Dossier.filePath(u"console.xcfg"_s);
  {
    QFile Sortie(Fichier);
    if (!Sortie.open(QIODevice::WriteOnly) ||
        Sortie.write(reinterpret_cast<const char*>(AData), qint64(ATaille)) != qint64(ATaille))
      std::abort();
  }
  const IRef<IListeServeursAdministresADistance> Premiere = OuvrirListeDistante(Fichier);
  const QList<TypeServeurAdministreADistance> Serveurs = Premiere->GetServeurs();
  const qsizetype Refusees = Premiere->GetEntreesRefusees().size();
  for (const String& Message : Premiere->GetEntreesRefusees())
    if (Message.isEmpty()) std::abort();
  const bool Active = Premiere->GetActive();
  Premiere->SetActive(!Active);

  const IRef<IListeServeursAdministresADistance> Seconde = OuvrirListeDistante(Fichier);
  const QList<TypeServeurAdministreADistance> Relus = Seconde->GetServeurs();
  if (Seconde->GetActive() == Active || Seconde->GetEntreesRefusees().size() != Refusees ||
      !std::equal(Serveurs.begin(), Serveurs.end(), Relus.begin(), Relus.end(), MemesServeursDistants))
    std::abort();
  return 0;
}
