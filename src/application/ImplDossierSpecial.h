#pragma once
// The application's special folders. Roots over Linux: the machine's shared application data (the
// override of SurchargeRepertoires.h, else DossierDonneesCommunes), the user's documents (the override,
// else the XDG documents folder) and the temporary folder. Below the root come "Norvik", the product code,
// the kind code and the version, then the caller's sub-folder and the command line's "instance".
//
// The parts that come from outside (sub-folder, "instance", a context's identifier) must each be one plain
// name: an absolute path or ".." would move the folder anywhere. Creating folders takes the process's
// umask; no right is widened.

#include "application/I_InformationApplication.h"
#include "noyau/fichiers/I_DossierSpecial.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/ChaineRessource.h"

struct ISurchargeRepertoiresWindows;

inline constexpr TChaineRessource RS_NomDossierRefuse_SS{
    u"Nom de dossier « %s » refusé pour %s : un seul nom, sans « / » ni « .. », est attendu.",
    u"RS_NomDossierRefuse_SS"};
inline constexpr TChaineRessource RS_PartieSousDossier{u"le sous-dossier", u"RS_PartieSousDossier"};
inline constexpr TChaineRessource RS_PartieInstance{u"la valeur « instance » de la ligne de commande",
                                                    u"RS_PartieInstance"};
inline constexpr TChaineRessource RS_PartieContexte{u"l'identifiant du contexte d'exécution", u"RS_PartieContexte"};

class TDossierSpecial final : public TImplemente<TObjetInterfacable, IDossierSpecial> {
  NORVIK_CLASSE(TDossierSpecial, TObjetInterfacable);

  // AContexte and ASurcharges may be nil. ASurcharges is first written to the machine's registry. With a
  // context, the data folder is the context's at once.
  TDossierSpecial(const IRef<IInformationApplication>& AInformation, IContexteExecution* AContexte,
                  ISurchargeRepertoiresWindows* ASurcharges);

  // EArgumentException (RS_NomDossierRefuse_SS) for a sub-folder or an "instance" that is not one plain name.
  String GetDossier(TypeRacineDossierSpecial ARacine, TypeNiveauDossierSpecial ANiveau, Byte AOptions,
                    const String& ASousDossier) override;
  String GetDossierApplicationNommee(const String& AApplication, TypeRacineDossierSpecial ARacine,
                                     TypeNiveauDossierSpecial ANiveau, Byte AOptions,
                                     const String& ASousDossier) override;
  String GetDossierContexte(IContexteExecution* AContexte) override;
  String GetDossierDonnees() override;
  void SetDossierDonnees(const String& ADossier) override;

private:
  String Racine(TypeRacineDossierSpecial ARacine) const;

  const IRef<IInformationApplication> FInformation;
  String FDossierDonnees;
  String FDonneesCommunes;
  String FDocuments;
};
