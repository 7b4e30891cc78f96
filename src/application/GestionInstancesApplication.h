#pragma once
// Instance control. A slot is a lock file named after the instance: "Local" slots in a private folder of
// the user's runtime folder, "Global" ones in the machine's temporary folder; a slot is free when its file
// can be locked (flock), and the lock goes with the process, however it ends. A file this account may not
// open counts as taken. The activation request is the inter-process message of the same name, which only instances of
// the same user receive. Main thread.

#include "application/I_InformationApplication.h"
#include "noyau/interfaces/I_GestionInstancesApplication.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/DescripteurPossede.h"

inline constexpr TChaineRessource RS_InstanceUnique{
    u"Cette application ne peut être lancée qu'une seule fois sur ce poste.", u"RS_InstanceUnique"};
inline constexpr TChaineRessource RS_InstancesMax_D{u"Cette application ne peut être lancée que %d fois sur ce poste.",
                                                    u"RS_InstancesMax_D"};

class TGestionInstancesApplication final : public TImplemente<TObjetInterfacable, IGestionInstancesApplication> {
  NORVIK_CLASSE(TGestionInstancesApplication, TObjetInterfacable);

  // Base name: "Local\" (or "Global\") + application name + version (exactly ANombreNumeros numbers joined
  // by ".") + distribution-country code + ASuffixe.
  TGestionInstancesApplication(IInformationApplication* AInformation, bool AGlobal, Integer ANombreNumeros,
                               const String& ASuffixe);

  String GetNomInstance() override { return FNom; }
  Cardinal GetMessageActivation() override { return FMessage; }
  bool ReserverInstance(Integer ANombreMax) override;
  bool ControlerInstance(Integer ANombreMax, String& AMessage, bool ANotifier) override;
  bool InstanceEnCours(Integer ANombreMax) override;

  // Slot 1 is the base name, slot I the base name followed by I.
  String NomCreneau(Integer ACreneau) const;
  // The lock file of a slot.
  String CheminCreneau(Integer ACreneau) const;

private:
  // The locked descriptor of a free slot, none when the slot is taken.
  TDescripteurPossede PrendreCreneau(Integer ACreneau) const;

  const bool FGlobal;
  const String FNom;
  const Cardinal FMessage;
  TDescripteurPossede FDescripteur;
};
