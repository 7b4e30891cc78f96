// The developer options of a relay from the developer menu: the stand-in relay in its own process, the relay's
// server object logged in to it over TCP on loopback; the editor answered as the user would.

#include "console/menus/MenuDeveloppeurAdminServeur.h"

#include "console/journaux/SourceJournalEvenementsServeur.h"
#include "console/journaux/TableAffEvenement.h"
#include "console/pages/relais/PagesRelaisEssai.h"
#include "controles/controles/ZvStdCtrls.h"
#include "dialogues/dialogues/FicheParametrageNorvik.h"
#include "objets/options/OptionsWrapper.h"
#include "objets/options/ServiceASOptionsDynamiquesServeur.h"
#include "objets/xml/XMLUtils.h"
#include "support/Leve.h"
#include "support/ModaleEssai.h"

namespace {

class MenuDeveloppeurRelais : public TEssaiPagesRelais {
protected:
  void Demarrer(const char* AEtat) { DemarrerRelais(AEtat, u"\\\\.\\pipe\\essai\\menu-developpeur"_s, TypeVoie::Tcp); }
  // The menu on the relay, or on no entry.
  TMenuDeveloppeurAdminServeur& Menu(bool AAvecServeur = true) {
    Racine = TPossede<TMenuItem>(new TMenuItem(nullptr));
    TEntiteAdministrable* const Entite = AAvecServeur ? Serveur.Get() : nullptr;
    Module = TPossede<TMenuDeveloppeurAdminServeur>(
        new TMenuDeveloppeurAdminServeur(nullptr, Racine.Get(), [Entite] { return Entite; }));
    return *Module;
  }
  // The value of option AOption of the set ANom in the relay's options now.
  String ValeurSurLeRelais(const String& ANom, const String& AOption) {
    const IDOMDocument Document =
        IDOMDocument::DepuisTexte(Serveur->GetService<IServiceASOptionsDynamiquesServeur>()->GetFluxXML());
    for (const IDOMNode& Ensemble : Document.documentElement().childNodes())
      if (TXMLUtils::ValeurAttribut(Ensemble, u"nom"_s) == ANom)
        for (const IDOMNode& Option : Ensemble.childNodes())
          if (TXMLUtils::ValeurAttribut(Option, u"nom"_s) == AOption)
            return TXMLUtils::ValeurAttribut(Option, u"val"_s);
    return u"?"_s;
  }
  // The relay's journal entries about its options.
  QStringList EvenementsOptions() {
    TGestionServeurAdministreRelais* const LServeur = Serveur.Get();
    const TPossede<TTableAffEvenement> Table(
        ::Creer<TTableAffEvenement>(::Creer<TSourceJournalEvenementsServeur>(
                                        [LServeur] { return LServeur->GetInterlocuteurServeur(RoleAdministration); }),
                                    QStringList(), nullptr));
    Table->AfficherLesPremiersEvenements();
    QStringList Messages;
    const IXiType<TypeAffEvenement>& Lignes = *Table;
    for (const auto& [Numero, Ligne] : Lignes)
      if (Ligne.Msg.startsWith(u"Options dynamiques"_s)) Messages << Ligne.Msg;
    return Messages;
  }

  TPossede<TMenuItem> Racine;
  TPossede<TMenuDeveloppeurAdminServeur> Module;
};

// The relay's libraries' options say "debug" is on and hold a set the console does not know.
constexpr char CEtat[] = R"({"OptionsDynamiques":
  "<root><optionsdyn nom=\"Inconnues\"><Boolean nom=\"debug\" val=\"0\"/></optionsdyn><optionsdyn nom=\"Options Librairies\"><Boolean nom=\"debug\" val=\"-1\"/></optionsdyn></root>"})";

// The editor shows the relay's values, the unknown set aside; what it confirms reaches the relay with the names
// to save; what it cancels does not.
TEST_F(MenuDeveloppeurRelais, LesOptionsDuRelaisLuesModifieesEtRenvoyees) {
  Demarrer(CEtat);
  const TAttenteFenetres Fenetres;
  for (const bool Valider : {false, true}) {
    SCOPED_TRACE(Valider);
    QStringList Ensembles;
    QuandModaleOuverte<TZvFicheParametrageNorvik>([&](TZvFicheParametrageNorvik& AFiche) {
      EXPECT_EQ(AFiche.GetCaption(), u"Options dynamique du serveur"_s);
      for (TOptionsWrapper* const Options : AFiche.GetOptions())
        Ensembles << Options->Nom();
      for (const auto& [Numero, Ligne] : AFiche.GetTableAffOptions())
        if (Ligne.EstOption() && Ligne.FWrapper->Nom() == u"Options Librairies"_s && Ligne.FInfos[1] == u"debug"_s) {
          EXPECT_FALSE(Ligne.FDefault) << "lu sur le relais";
          AFiche.EditerOption(TypeColonneListe::colVal, Numero);
        }
      AFiche.BtnSave->Click();
      (Valider ? AFiche.BtnFermer : AFiche.BtnAnnuler)->Click();
    });
    EXPECT_TRUE(Menu().GetActionOptionsServeur()->Execute());
    EXPECT_EQ(Ensembles, (QStringList{u"Options Librairies"_s, u"Options CommunProduits"_s}));
    EXPECT_EQ(ValeurSurLeRelais(u"Options Librairies"_s, u"debug"_s), Valider ? u"0"_s : u"-1"_s);
  }
  EXPECT_EQ(EvenementsOptions(), QStringList{u"Options dynamiques modifiées ; à sauvegarder : Options Librairies, "
                                             u"Options CommunProduits ; à supprimer : "_s});
}

// Without a server selected nothing is asked; a relay whose options cannot be read raises to the error report,
// and no editor opens.
TEST_F(MenuDeveloppeurRelais, SansServeurOuSansOptions) {
  Demarrer(R"({"Defaillances": {"Echecs": ["GetFluxXML"]}})");
  const TAttenteFenetres Fenetres;
  EXPECT_TRUE(Menu(false).GetActionOptionsServeur()->Execute());
  EXPECT_LEVE(Menu().GetActionOptionsServeur()->Execute(), Exception,
              u"Échec de GetFluxXML demandé au relais d'essai."_s);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
