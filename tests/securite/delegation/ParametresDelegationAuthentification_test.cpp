/*
 * Checks the data common to the delegation settings, mostly on EduConnect ones built by Communs:
 * XML in format versions 2 and 3, decorations, binary form. It then checks how
 * TFabriqueDelegationAuthentification picks a registered instantiator by protocol and, for
 * clients, by kind as well. The registrations outlive a test, so each test that registers
 * something calls Finaliser; those that first expect null rely on this.
 */
#include "securite/delegation/ParametresDelegationAuthentification.h"

#include "OutilsDelegation.h"
#include "objets/journaux/JournalCommun.h"
#include "securite/chiffrement/Hachage.h"
#include "securite/delegation/I_DelegationAuthentification.h"
#include "securite/delegation/ParametresDelegationCas.h"
#include "securite/delegation/ParametresDelegationEduConnect.h"
#include "securite/delegation/ParametresDelegationSaml.h"
#include "noyau/interfaces/I_Actualisable.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

// In Communs IdA identifies the settings and IdB their source identifier; the values differ so
// that a swap shows.
const TGUID IdA = TGUID::De("{11111111-2222-3333-4444-555555555555}");
const TGUID IdB = TGUID::De("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");

// Spaces 3 "Professeurs" and 7 "Parents"; any other name is refused.
class TAccesseurEssai final : public TImplemente<TObjetInterfacable, IAccesseurEspacesModesDeLogin> {
  NORVIK_CLASSE(TAccesseurEssai, TObjetInterfacable);

public:
  TAccesseurEssai() : TImplemente(true) {}
  // The name side refuses nothing: any ordinal but 3 gives Parents. EspacesEtModesSupportes counts
  // on it to see that an ordinal whose name reads back as another one is left out.
  String GetNomEspace(TypeOrdinalEspace AOrdinal) override { return AOrdinal == 3 ? u"Professeurs"_s : u"Parents"_s; }
  TypeOrdinalEspace GetOrdinalEspace(const String& ANom) override {
    if (ANom == u"Professeurs"_s) return 3;
    if (ANom == u"Parents"_s) return 7;
    throw Exception(u"Espace inconnu"_s);
  }

protected:
  ~TAccesseurEssai() override = default;
};

// Writes its text as the attribute "Deco" of the settings' element.
class TDecorationEssai final : public TImplemente<TDecorateurParametresDelegationAuthentification, IActualisable> {
  NORVIK_CLASSE(TDecorationEssai, TDecorateurParametresDelegationAuthentification);

public:
  void EcrireXML(const IDOMNode& ANoeud) override { TXMLUtils::AffecterAttribut(ANoeud, u"Deco"_s, Texte); }
  void LireXML(const IDOMNode& ANoeud) override { Texte = TXMLUtils::ValeurAttribut(ANoeud, u"Deco"_s); }
  void Actualiser() override {}
  String Texte;

protected:
  ~TDecorationEssai() override = default;
};

// EduConnect settings carry only the common data when neither pilot nor declared URLs are set.
IRef<IParametresDelegationAuthentification> Communs(const IRef<IAccesseurEspacesModesDeLogin>& AAccesseur = nullptr) {
  // With no accessor the spaces cannot be turned into names or back, hence the null default for
  // tests that do not need them. The result is the common interface; AllerRetourBinaire goes back
  // to the EduConnect one with Interroger.
  return Creer<TParametresDelegationEduConnect>(IdA, u"ENT"_s, IdB, AAccesseur,
                                                TypeEnvironnementDeploiement::ED_Production)
      ->CommeParametres();
}

TEST(ParametresDelegationAuthentification, ProtocoleLuSansEgardALaCasse) {
  struct Cas {
    const char16_t* Texte;
    TypeDelegationAuthentification Attendu;
  };
  // Covers another casing, a name preceded by its type and a dot, the exact name, and a name of no
  // protocol, which becomes daAucune.
  const Cas LCas[] = {{u"DACAS", TypeDelegationAuthentification::daCAS},
                      {u"TypeDelegationAuthentification.daSAML", TypeDelegationAuthentification::daSAML},
                      {u"daOidc", TypeDelegationAuthentification::daOidc},
                      {u"daInconnu", TypeDelegationAuthentification::daAucune}};
  for (const Cas& UnCas : LCas) {
    // A new object for each case: with daInconnu the name must still be the constructor's ENT,
    // which an earlier case would have replaced by X.
    const IRef<IParametresDelegationAuthentification> Parametres = Communs();
    Parametres->LireXML(
        ElementXml(u"<D Protocole=\"%1\" Id=\"{01234567-89AB-CDEF-0123-456789ABCDEF}\" Nom=\"X\"/>"_s.arg(
            QString::fromUtf16(UnCas.Texte))),
        3);
    EXPECT_EQ(Parametres->GetProtocole(), UnCas.Attendu) << QString::fromUtf16(UnCas.Texte).toStdString();
    // An unknown protocol reads nothing else.
    EXPECT_EQ(Parametres->GetNom(), UnCas.Attendu == TypeDelegationAuthentification::daAucune ? u"ENT"_s : u"X"_s);
  }
}

TEST(ParametresDelegationAuthentification, FormatVersion2) {
  const IRef<IParametresDelegationAuthentification> Parametres = Communs();
  Parametres->LireXML(
      ElementXml(u"<D Protocole=\"daEduConnect\" Id=\"{11111111-2222-3333-4444-555555555555}\" Nom=\"ENT\"/>"_s), 2);
  // In version 2 the Id attribute is the source identifier, so IdA takes the place of IdB there.
  // The settings' own identifier is made from the 16 bytes of the MD5 of the name, and two
  // elements of the same name therefore get the same one.
  EXPECT_EQ(Parametres->GetIdSourceIdentifiant(), IdA);
  EXPECT_EQ(Parametres->GetId(), TGUID::Create(HacherMd5Chaine(u"ENT"_s)));
}

TEST(ParametresDelegationAuthentification, EntityIdForceGardeLePremierTexte) {
  const IRef<IParametresDelegationAuthentification> Parametres = Communs();
  EXPECT_TRUE(Parametres->SetEntityIdForce(u"A"_s));
  // An empty text switches the forced value off without forgetting it: the getter answers empty,
  // but A stays stored. The next non-empty text, B, switches it on again and is itself dropped.
  // The result is true for the non-empty texts and false for the empty one.
  EXPECT_FALSE(Parametres->SetEntityIdForce(String()));
  EXPECT_EQ(Parametres->GetEntityIdForce(), String());
  EXPECT_TRUE(Parametres->SetEntityIdForce(u"B"_s));
  EXPECT_EQ(Parametres->GetEntityIdForce(), u"A"_s);
}

TEST(ParametresDelegationAuthentification, FormeXml) {
  const IRef<IParametresDelegationAuthentification> Parametres = Communs(Creer<TAccesseurEssai>());
  TypeOrdinauxEspaces Espaces;
  // Both sets are filled in the reverse of the order expected below, which shows that the written
  // order comes from the values and not from the calls: 3 Professeurs, then 7 Parents.
  Espaces.Inclure(7);
  Espaces.Inclure(3);
  Parametres->SetEspaces(Espaces);
  Parametres->SetModesDeLogin({TypeModeDeLogin::ML_VieScolaire, TypeModeDeLogin::ML_ModeAdministratif});
  // The short form leaves out the source identifier, though IdB is set.
  EXPECT_EQ(TexteXml(*Parametres, false),
            u"<Delegation Protocole=\"daEduConnect\" Id=\"{11111111-2222-3333-4444-555555555555}\" Nom=\"ENT\" "
            "Espaces=\"Professeurs Parents\" Modes=\"ML_ModeAdministratif ML_VieScolaire\"/>"_s);
  Parametres->SetActif(true);
  // Set, then switched off: the complete form must keep both the text and its state, hence
  // Actif="false" beside urn:ent. Writing the getter's answer instead would lose the text.
  Parametres->SetEntityIdForce(u"urn:ent"_s);
  Parametres->SetEntityIdForce(String());
  const String Complet = TexteXml(*Parametres);
  EXPECT_EQ(Complet, u"<Delegation Protocole=\"daEduConnect\" Id=\"{11111111-2222-3333-4444-555555555555}\" "
                     "Nom=\"ENT\" Actif=\"true\" Espaces=\"Professeurs Parents\" "
                     "Modes=\"ML_ModeAdministratif ML_VieScolaire\"><IdSourceIdentifiant>"
                     "{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}</IdSourceIdentifiant>"
                     "<EntityIdForce Actif=\"false\">urn:ent</EntityIdForce></Delegation>"_s);

  const IRef<IParametresDelegationAuthentification> Lu = Communs(Creer<TAccesseurEssai>());
  Lu->LireXML(ElementXml(Complet), 3);
  EXPECT_EQ(TexteXml(*Lu), Complet);
  // Without an accessor the spaces are neither written nor read.
  const IRef<IParametresDelegationAuthentification> SansAccesseur = Communs();
  SansAccesseur->LireXML(ElementXml(Complet), 3);
  EXPECT_EQ(SansAccesseur->GetEspaces(), TypeOrdinauxEspaces());
  EXPECT_FALSE(TexteXml(*SansAccesseur).contains(u"Espaces"_s));
}

TEST(ParametresDelegationAuthentification, NomsInconnusIgnores) {
  const IRef<IParametresDelegationAuthentification> Parametres = Communs(Creer<TAccesseurEssai>());
  // Eleves comes first, so the exception the accessor throws for it must not stop the reading of
  // Parents. Modes are matched without regard to case, and Autre is dropped in silence.
  Parametres->LireXML(ElementXml(u"<D Protocole=\"daEduConnect\" Id=\"{11111111-2222-3333-4444-555555555555}\" "
                                 "Espaces=\"Eleves Parents\" Modes=\"ml_vieScolaire Autre\"/>"_s),
                      3);
  TypeOrdinauxEspaces Attendus;
  Attendus.Inclure(7);
  EXPECT_EQ(Parametres->GetEspaces(), Attendus);
  EXPECT_EQ(Parametres->GetModesDeLogin(), TypeModesDeLogin{TypeModeDeLogin::ML_VieScolaire});
}

TEST(ParametresDelegationAuthentification, IdIncorrectLeveSansRienChanger) {
  const IRef<IParametresDelegationAuthentification> Parametres = Communs();
  EXPECT_LEVE(Parametres->LireXML(ElementXml(u"<D Protocole=\"daCAS\" Id=\"pas un GUID\" Nom=\"X\"/>"_s), 3), Exception,
              Contient(u"pas un GUID"_s));
  // Here the attributes are correct and the bad identifier is in a child element. Both identifiers
  // must therefore be parsed before the first field is assigned; otherwise the object would be
  // left with protocol daCAS and name X.
  EXPECT_LEVE(Parametres->LireXML(ElementXml(u"<D Protocole=\"daCAS\" Id=\"{11111111-2222-3333-4444-555555555555}\" "
                                             "Nom=\"X\"><IdSourceIdentifiant>?</IdSourceIdentifiant></D>"_s),
                                  3),
              Exception, Contient(u"?"_s));
  EXPECT_EQ(Parametres->GetProtocole(), TypeDelegationAuthentification::daEduConnect);
  EXPECT_EQ(Parametres->GetNom(), u"ENT"_s);
}

TEST(ParametresDelegationAuthentification, EgaliteEntreProtocoles) {
  const IRef<IParametresDelegationAuthentification> Cas = TParametresDelegationCas::CreerParametres(IdA, String(), IdB);
  const IRef<IParametresDelegationAuthentification> Saml =
      TParametresDelegationSaml::CreerParametres(IdA, String(), IdB);
  // Comparing for equality across protocols throws, naming the object's own protocol first, while
  // asking for the same provider just answers false. A caller with mixed settings must compare the
  // protocols before EstEgal.
  EXPECT_LEVE(Cas->EstEgal(Saml.Get()), Exception, u"Protocole incorrect :daCAS <> daSAML"_s);
  EXPECT_FALSE(Cas->EstMemeFournisseur(Saml.Get()));
  EXPECT_EQ(Cas->GetNom(), u"CAS"_s);
}

TEST(ParametresDelegationAuthentification, Decorations) {
  const IRef<IParametresDelegationAuthentification> Parametres = Communs();
  TDecorationEssai* const Decoration = Creer<TDecorationEssai>();
  Decoration->Texte = u"orne"_s;
  // Decoration stays a plain pointer, so the test relies on Parametres to hold the object while
  // Texte is read and compared.
  Parametres->AjouterDecoration(IActualisable::IID, Decoration->CommeInterface());
  EXPECT_TRUE(Interroger<IActualisable>(Parametres));
  EXPECT_TRUE(TexteXml(*Parametres).contains(u"Deco=\"orne\""_s));
  EXPECT_FALSE(TexteXml(*Parametres, false).contains(u"Deco"_s));
  // Reading passes the settings' element on to the decoration: Texte goes from orne to relu.
  Parametres->LireXML(ElementXml(u"<D Protocole=\"daEduConnect\" Id=\"{11111111-2222-3333-4444-555555555555}\" "
                                 "Deco=\"relu\"/>"_s),
                      3);
  EXPECT_EQ(Decoration->Texte, u"relu"_s);
  // An interface the object does not answer is not added.
  Parametres->AjouterDecoration(IAccesseurEspacesModesDeLogin::IID, Creer<TDecorationEssai>()->CommeInterface());
  EXPECT_FALSE(Interroger<IAccesseurEspacesModesDeLogin>(Parametres));
}

TEST(ParametresDelegationAuthentification, FabriqueParProtocole) {
  // Without an instantiator for the protocol the factory returns null and does not throw. This
  // holds here as long as no earlier test left one for daCAS.
  EXPECT_FALSE(TFabriqueDelegationAuthentification::InstancierParametres(TypeDelegationAuthentification::daCAS, IdA,
                                                                         u"X"_s, IdB));
  TFabriqueDelegationAuthentification::AjouterInstanciateurParametres(
      TypeDelegationAuthentification::daCAS,
      Creer<TInstanciateurParametresDelegation>(&TParametresDelegationCas::Classe, &TParametresDelegationCas::CreerVide,
                                                &TParametresDelegationCas::CreerParametres));
  const IRef<IParametresDelegationAuthentification> Parametres =
      TFabriqueDelegationAuthentification::InstancierParametres(TypeDelegationAuthentification::daCAS, IdA, u"X"_s,
                                                                IdB);
  // Before the ASSERT, because a failed ASSERT leaves the test at once and the registration would
  // remain for the next ones. Parametres has its own reference and does not depend on the
  // registration.
  TFabriqueDelegationAuthentification::Finaliser();
  ASSERT_TRUE(Parametres);
  EXPECT_EQ(Parametres->GetProtocole(), TypeDelegationAuthentification::daCAS);
  EXPECT_EQ(Parametres->GetId(), IdA);
  EXPECT_EQ(Parametres->GetIdSourceIdentifiant(), IdB);
}

// Records the settings it is asked a delegation for; builds none.
class TInstanciateurDelegationEssai final
    : public TImplemente<TObjetInterfacable, IInstanciateurDelegationAuthentification> {
  NORVIK_CLASSE(TInstanciateurDelegationEssai, TObjetInterfacable);

public:
  TInstanciateurDelegationEssai() : TImplemente(true) {}
  IRef<IDelegationAuthentification> Creer(TypeDelegationClient ADelegationClient,
                                          const IRef<IParametresDelegationAuthentification>& AParametres,
                                          const IRef<IParametresCommunDelegationAuthentification>&) override {
    // AParametres is used without a null test, so the factory has to stop null settings before
    // this call. The method returns null in any case, which is why the test judges by Demandes and
    // not by the factory's result.
    Demandes << qMakePair(ADelegationClient, AParametres->GetId());
    return nullptr;
  }
  QList<QPair<TypeDelegationClient, TGUID>> Demandes;

protected:
  ~TInstanciateurDelegationEssai() override = default;
};

// A delegation goes to the instantiator of its settings' protocol; Nettoyer forgets every registration.
TEST(ParametresDelegationAuthentification, FabriqueDesDelegations) {
  const IRef<TInstanciateurDelegationEssai> Instanciateur = Creer<TInstanciateurDelegationEssai>();
  const IRef<IParametresDelegationAuthentification> EduConnect = Communs();
  EXPECT_FALSE(
      TFabriqueDelegationAuthentification::InstancierDelegation(TypeDelegationClient::dcLeger, EduConnect, nullptr));
  TFabriqueDelegationAuthentification::AjouterInstanciateurDelegation(TypeDelegationAuthentification::daEduConnect,
                                                                      Instanciateur);
  // CAS gets an accessor but no delegation instantiator: the two registrations are separate, and
  // this one serves to see that Nettoyer clears it as well.
  TFabriqueDelegationAuthentification::AjouterEspacesModesDeLoginSupportes(TypeDelegationAuthentification::daCAS,
                                                                           Creer<TAccesseurEssai>());
  // Of these three calls the first alone leaves an entry, {dcLeger, IdA}. Null settings have no
  // protocol to look up, and CAS has no delegation instantiator; its settings carry IdB, so a
  // wrong dispatch would show in Demandes.
  TFabriqueDelegationAuthentification::InstancierDelegation(TypeDelegationClient::dcLeger, EduConnect, nullptr);
  TFabriqueDelegationAuthentification::InstancierDelegation(TypeDelegationClient::dcLourd, nullptr, nullptr);
  TFabriqueDelegationAuthentification::InstancierDelegation(
      TypeDelegationClient::dcLourd, TParametresDelegationCas::CreerParametres(IdB, u"CAS"_s, IdA), nullptr);
  EXPECT_EQ(Instanciateur->Demandes, (QList<QPair<TypeDelegationClient, TGUID>>{{TypeDelegationClient::dcLeger, IdA}}));
  EXPECT_TRUE(
      TFabriqueDelegationAuthentification::GetAccesseurEspacesModesDeLogin(TypeDelegationAuthentification::daCAS));
  EXPECT_FALSE(
      TFabriqueDelegationAuthentification::GetAccesseurEspacesModesDeLogin(TypeDelegationAuthentification::daSAML));
  TFabriqueDelegationAuthentification::Nettoyer();
  EXPECT_FALSE(
      TFabriqueDelegationAuthentification::GetAccesseurEspacesModesDeLogin(TypeDelegationAuthentification::daCAS));
  // The same call as the one that was recorded; the count stays at 1 because the registration is
  // gone.
  TFabriqueDelegationAuthentification::InstancierDelegation(TypeDelegationClient::dcLeger, EduConnect, nullptr);
  EXPECT_EQ(Instanciateur->Demandes.size(), 1);
  TFabriqueDelegationAuthentification::Finaliser();
}

// Settings are read by the instantiator of the protocol their element names, in the format version given.
TEST(ParametresDelegationAuthentification, LectureParLaFabrique) {
  // With the default version the elements differ by protocol alone, so a null result comes from
  // the choice of the instantiator and not from the content.
  const auto Lire = [](const String& AProtocole, Integer AVersion = 3) {
    return TFabriqueDelegationAuthentification::LireParametres(
        ElementXml(u"<D Protocole=\"%1\" Id=\"{11111111-2222-3333-4444-555555555555}\" Nom=\"Annuaire\" "
                   "Actif=\"true\" Modes=\"ML_ModeEnseignant\"/>"_s.arg(AProtocole)),
        AVersion);
  };
  EXPECT_FALSE(Lire(u"daCAS"_s));
  TFabriqueDelegationAuthentification::AjouterInstanciateurParametres(
      TypeDelegationAuthentification::daCAS,
      Creer<TInstanciateurParametresDelegation>(&TParametresDelegationCas::Classe, &TParametresDelegationCas::CreerVide,
                                                &TParametresDelegationCas::CreerParametres));
  // Two ways to get null with daCAS registered: a name that is no protocol, and a protocol with no
  // instantiator.
  EXPECT_FALSE(Lire(u"daInconnu"_s));
  EXPECT_FALSE(Lire(u"daSAML"_s));
  const IRef<IParametresDelegationAuthentification> Cas = Lire(u"DACAS"_s);
  const IRef<IParametresDelegationAuthentification> Ancien = Lire(u"daCAS"_s, 2);
  // A bad identifier is reported by an exception, not by null, so callers must expect both
  // outcomes.
  EXPECT_LEVE(TFabriqueDelegationAuthentification::LireParametres(
                  ElementXml(u"<D Protocole=\"daCAS\" Id=\"?\" Nom=\"X\"/>"_s), 3),
              Exception, Contient(u"?"_s));
  TFabriqueDelegationAuthentification::Finaliser();
  ASSERT_TRUE(Cas);
  EXPECT_TRUE(Interroger<IParametresDelegationAuthentificationCAS>(Cas));
  EXPECT_EQ(Cas->GetId(), IdA);
  EXPECT_EQ(Cas->GetNom(), u"Annuaire"_s);
  EXPECT_TRUE(Cas->GetActif());
  EXPECT_EQ(Cas->GetModesDeLogin(), TypeModesDeLogin{TypeModeDeLogin::ML_ModeEnseignant});
  ASSERT_TRUE(Ancien);
  // Version 2 puts Id in the source identifier and does not take Actif from the attribute: the
  // content that gives an active object in version 3 gives an inactive one here.
  EXPECT_EQ(Ancien->GetIdSourceIdentifiant(), IdA);
  EXPECT_FALSE(Ancien->GetActif());
}

// Builds a client that keeps the journal it is given and records the kind it was asked for.
class TInstanciateurClientEssai final : public TImplemente<TObjetInterfacable, IInstanciateurClientAuthentification> {
  NORVIK_CLASSE(TInstanciateurClientEssai, TObjetInterfacable);

public:
  // The method Creer is not told the kind, so each object is given its own at construction. An
  // entry in Demandes then tells which registration was reached.
  explicit TInstanciateurClientEssai(TypeDelegationClient AGenre) : TImplemente(true), FGenre(AGenre) {}
  TPossede<TClientAuthentification> Creer(const IRef<IParametresDelegationAuthentification>& AParametres,
                                          const IRef<ICustomJournal>& ACustomJournal) override {
    Demandes << qMakePair(FGenre, AParametres->GetId());
    // The leading :: is needed: inside the class, Creer names this method and hides the global
    // function. Ownership of the client goes to the caller with the TPossede.
    return TPossede<TClientAuthentification>(::Creer<TClientAuthentification>(ACustomJournal));
  }
  QList<QPair<TypeDelegationClient, TGUID>> Demandes;

protected:
  ~TInstanciateurClientEssai() override = default;

private:
  TypeDelegationClient FGenre;
};

// A client comes from the instantiator of its settings' protocol and of its kind, with the caller's journal.
TEST(ParametresDelegationAuthentification, FabriqueDesClients) {
  const IRef<IParametresDelegationAuthentification> EduConnect = Communs();
  // Only handed over: nothing is written.
  const IRef<ICustomJournal> Journal(Creer<TJournalHttpPeriodiqueSimple>(u"Essai"_s, u"/inexistant/*.log"_s, true, true,
                                                                         TypeHorodatageJournal::SansHorodatage, false,
                                                                         0, false, String()));
  EXPECT_FALSE(
      TFabriqueDelegationAuthentification::InstancierClient(TypeDelegationClient::dcLeger, EduConnect, Journal));
  const IRef<TInstanciateurClientEssai> Leger = Creer<TInstanciateurClientEssai>(TypeDelegationClient::dcLeger);
  const IRef<TInstanciateurClientEssai> Lourd = Creer<TInstanciateurClientEssai>(TypeDelegationClient::dcLourd);
  // The two registrations are crossed: EduConnect has dcLeger alone, CAS dcLourd alone. Asking for
  // EduConnect with dcLourd then matches one by protocol and the other by kind, and must give
  // null, since both have to match.
  TFabriqueDelegationAuthentification::AjouterInstanciateurClient(TypeDelegationAuthentification::daEduConnect,
                                                                  TypeDelegationClient::dcLeger, Leger);
  TFabriqueDelegationAuthentification::AjouterInstanciateurClient(TypeDelegationAuthentification::daCAS,
                                                                  TypeDelegationClient::dcLourd, Lourd);
  const TPossede<TClientAuthentification> Client =
      TFabriqueDelegationAuthentification::InstancierClient(TypeDelegationClient::dcLeger, EduConnect, Journal);
  EXPECT_FALSE(
      TFabriqueDelegationAuthentification::InstancierClient(TypeDelegationClient::dcLourd, EduConnect, Journal));
  EXPECT_FALSE(TFabriqueDelegationAuthentification::InstancierClient(TypeDelegationClient::dcLeger, nullptr, Journal));
  TFabriqueDelegationAuthentification::Finaliser();
  ASSERT_TRUE(Client);
  EXPECT_EQ(Client->GetJournal(), Journal);
  // One entry for the three requests made after registering: the other two reached neither
  // instantiator.
  EXPECT_EQ(Leger->Demandes, (QList<QPair<TypeDelegationClient, TGUID>>{{TypeDelegationClient::dcLeger, IdA}}));
  EXPECT_TRUE(Lourd->Demandes.isEmpty());
}

// A protocol supports spaces and modes only with an accessor; the spaces are those whose names read back.
TEST(ParametresDelegationAuthentification, EspacesEtModesSupportes) {
  EXPECT_EQ(TFabriqueDelegationAuthentification::GetModesDeLoginSupportes(TypeDelegationAuthentification::daCAS),
            TypeModesDeLogin());
  EXPECT_EQ(TFabriqueDelegationAuthentification::GetEspacesSupportes(TypeDelegationAuthentification::daCAS),
            TypeOrdinauxEspaces());
  TFabriqueDelegationAuthentification::AjouterEspacesModesDeLoginSupportes(TypeDelegationAuthentification::daCAS,
                                                                           Creer<TAccesseurEssai>());
  const TypeModesDeLogin Modes =
      TFabriqueDelegationAuthentification::GetModesDeLoginSupportes(TypeDelegationAuthentification::daCAS);
  const TypeOrdinauxEspaces Espaces =
      TFabriqueDelegationAuthentification::GetEspacesSupportes(TypeDelegationAuthentification::daCAS);
  const TypeModesDeLogin ModesSaml =
      TFabriqueDelegationAuthentification::GetModesDeLoginSupportes(TypeDelegationAuthentification::daSAML);
  TFabriqueDelegationAuthentification::Finaliser();
  // The accessor says nothing about modes: its presence is enough to give the three expected here.
  EXPECT_EQ(Modes, (TypeModesDeLogin{TypeModeDeLogin::ML_ModeAdministratif, TypeModeDeLogin::ML_ModeEnseignant,
                                     TypeModeDeLogin::ML_VieScolaire}));
  // 5, for example, gives Parents, which reads back as 7, so 5 is left out; 3 and 7 come back as
  // themselves.
  TypeOrdinauxEspaces Attendus;
  Attendus.Inclure(3);
  Attendus.Inclure(7);
  EXPECT_EQ(Espaces, Attendus);
  EXPECT_EQ(ModesSaml, TypeModesDeLogin());
}

TEST(ParametresDelegationAuthentification, AllerRetourBinaire) {
  const IRef<IParametresDelegationAuthentification> Parametres = Communs();
  Parametres->SetEntityIdForce(u"urn:ent"_s);
  // The pointer given to the helper comes from a temporary reference, which lives until the end of
  // the whole statement and so covers the call.
  const IRef<IParametresDelegationAuthentification> Lu =
      VerifierAllerRetourBinaire<IParametresDelegationAuthentificationEduConnect>(
          Interroger<IParametresDelegationAuthentificationEduConnect>(Parametres).Get());
  ASSERT_TRUE(Lu);
  EXPECT_EQ(Lu->GetEntityIdForce(), u"urn:ent"_s);
  EXPECT_EQ(Lu->GetNom(), u"ENT"_s);
}

}  // namespace
