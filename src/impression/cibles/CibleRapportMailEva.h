#pragma once
// The postal-mail target: each document of the report becomes one letter for its first recipient, a PDF of
// the document and the recipient's postal fields. The target checks the recipients' countries, makes the
// PDFs, asks the user to confirm what will be sent and billed, and keeps the letters for the deferred
// sending, which describes each letter in an XML document ("ObjMaileva"). The identifiers, the connection
// and the sending itself belong to a product's subclass. Letters are keyed by their document, so that two
// documents for the same recipient stay two letters.

#include "impression/cibles/CibleRapportPDF.h"

#include <map>

inline constexpr TChaineRessource CibleMailEva_RS_CreationFichiers{u"Création des fichiers en cours ...",
                                                                   u"CibleMailEva_RS_CreationFichiers"};
inline constexpr TChaineRessource CibleMailEva_RS_EchecTitre{u"L'envoi via Maileva a échoué.",
                                                             u"CibleMailEva_RS_EchecTitre"};
inline constexpr TChaineRessource CibleMailEva_RS_Echec{
    u"Veuillez vérifier que tous les destinataires ont une adresse postale complète et que l'archivage des "
    u"courriers et impressions est activé (Paramètres > Communication).",
    u"CibleMailEva_RS_Echec"};
inline constexpr TChaineRessource CibleMailEva_RS_PdfImpossible_SS{
    u"Le PDF du courrier de %s n'a pas pu être créé : %s", u"CibleMailEva_RS_PdfImpossible_SS"};
inline constexpr TChaineRessource CibleMailEva_RS_AucunePage{u"aucune page à envoyer.", u"CibleMailEva_RS_AucunePage"};
inline constexpr TChaineRessource CibleMailEva_RS_AucunCourrierTitre{u"Aucun courrier à envoyer",
                                                                     u"CibleMailEva_RS_AucunCourrierTitre"};
inline constexpr TChaineRessource CibleMailEva_RS_AucunDestinataire{
    u"Il n'y a pas de destinataires pouvant être contactés par Maileva.", u"CibleMailEva_RS_AucunDestinataire"};
inline constexpr TChaineRessource CibleMailEva_RS_UnePage_S{
    u"Vous allez envoyer <strong>1</strong> page par Maileva. Cet envoi sera facturé sur la base de "
    u"l'affranchissement %s.",
    u"CibleMailEva_RS_UnePage_S"};
inline constexpr TChaineRessource CibleMailEva_RS_Pages_DS{
    u"Vous allez envoyer <strong>%d</strong> pages par Maileva. Cet envoi sera facturé sur la base de "
    u"l'affranchissement %s.",
    u"CibleMailEva_RS_Pages_DS"};
inline constexpr TChaineRessource CibleMailEva_RS_Paysage{
    u"Certains documents sont au format paysage, Maileva ajoutera des pages porte adresses "
    u"<strong>facturées</strong> pour chaque document au format paysage.",
    u"CibleMailEva_RS_Paysage"};
inline constexpr TChaineRessource CibleMailEva_RS_Confirmez{u"<br />Confirmez-vous l'envoi ?",
                                                            u"CibleMailEva_RS_Confirmez"};
inline constexpr TChaineRessource CibleMailEva_RS_EnvoiTitre{u"Envoi par Maileva", u"CibleMailEva_RS_EnvoiTitre"};
inline constexpr TChaineRessource CibleMailEva_RS_UnRefus{
    u"<strong>Le courrier de 1 destinataire ne sera pas envoyé :</strong>", u"CibleMailEva_RS_UnRefus"};
inline constexpr TChaineRessource CibleMailEva_RS_Refus_D{
    u"<strong>Les courriers de %d destinataires ne seront pas envoyés :</strong>", u"CibleMailEva_RS_Refus_D"};
inline constexpr TChaineRessource CibleMailEva_RS_PaysHors{u"Pays hors affranchissements disponibles :",
                                                           u"CibleMailEva_RS_PaysHors"};
inline constexpr TChaineRessource CibleMailEva_RS_UnDejaEnvoye{
    u"<strong>Attention un des courriers a déjà été envoyé récemment à Maileva :</strong>",
    u"CibleMailEva_RS_UnDejaEnvoye"};
inline constexpr TChaineRessource CibleMailEva_RS_DejaEnvoyes_D{
    u"<strong>Attention certains courriers (%0:d) ont déjà été envoyés récemment à Maileva :</strong>",
    u"CibleMailEva_RS_DejaEnvoyes_D"};

enum class TypeRefusEnvoiVersMaileva : Byte { remAucun = 100, remPaysHorsAffranchissement = 101 };

// The countries the postage serves; an empty country counts as served.
const QStringList& PaysAffranchissementMaileva();

class TCibleRapportMailEva : public TImplemente<TCibleRapportPDF, ICibleAvecEnvoiDiffere> {
  NORVIK_CLASSE(TCibleRapportMailEva, TCibleRapportPDF);

  explicit TCibleRapportMailEva(TRapport& ARapport) : TImplemente(ARapport) {}

  // One letter of the last run: its document, its recipient and its PDF in Base64.
  struct TypeCourrier {
    const TDocument* Document;
    TypeDestinataireImpressionCourrier Destinataire;
    QByteArray PdfBase64;
  };

  // The sending options of every letter, set by the product's subclass.
  bool EnCouleur = false;
  bool RectoVerso = true;
  bool PND = false;
  TypeAffranchissementMailevaNorvik Affranchissement = TypeAffranchissementMailevaNorvik::AMZV_ECOPLI_GRAND_COMPTE;
  bool AjusterAffranchissement = true;

  TOptionsCibleAvecProtectionPDF& GetOptionsPDF() override { return FOptionsPDF; }
  // Prepares the letters and asks the user to confirm, then sends; false when nothing was sent.
  bool Lancer() override;

  // The letters of the last run, in document order.
  const std::vector<TypeCourrier>& Courriers() const { return FCourriers; }
  static bool VerifierPays(const TypeDestinataireImpressionCourrier& ADestinataire, TypeRefusEnvoiVersMaileva& ARaison);
  // The refused letter of the document, when it was refused.
  const TypeCourrier* EstRefuse(const TDocument* ADocument, TypeRefusEnvoiVersMaileva& ARaison) const;
  Integer NombreDestinatairesRefuses() const;
  String GetChaineDestinatairesRefuses() const;
  static String GetChaineDestinatairesDejaEnvoyes(std::vector<TypeDestinataireImpressionCourrier> ADestinataires);
  // The description of each letter of the last run, by the keys of ADocuments, handed to
  // TransmettreFichiersXML; a refused letter is reported instead.
  void PreparerFichiersXML(const String& AUtilisateur, const std::map<Cardinal, const TDocument*>& ADocuments);
  // One letter's description, UTF-8.
  QByteArray GenererXML(const TypeCourrier& ACourrier, const String& AIdPli, Integer AIdLettre, const String& ANom,
                        const String& AUtilisateur) const;

  void EnvoyerDiffere(IProgression* AProgression) override = 0;

protected:
  ~TCibleRapportMailEva() override = default;
  std::unique_ptr<TOptionsCible> CreerOptions() override { return std::make_unique<TOptionsCibleMaileva>(); }

  virtual String GetIdPliProduit(Cardinal ACle, const TypeDestinataireMaileva& ADestinataire) = 0;
  virtual void SignalerRefus(const String& AIdPli, TypeRefusEnvoiVersMaileva ARaison) = 0;
  virtual void TransmettreFichiersXML(const std::map<String, QByteArray>& AFichiers) = 0;
  virtual bool Envoyer() = 0;
  virtual Integer GetIdLettreEnvoyee(Cardinal ACle) = 0;
  // Empty: the report's job name.
  virtual String GetNomLettre(Cardinal ACle) = 0;
  // Whether the product's connection to the service allows sending now.
  virtual bool PeutEnvoyer() = 0;
  virtual std::vector<TypeDestinataireImpressionCourrier> GetDestinatairesDejaEnvoyes() = 0;
  // True: a run with nothing to send ends without a message.
  virtual bool EstEnvoiSansMessage() { return false; }
  // A letter is never sent without its PDF: the failure ends the run (Preparer) instead of being swallowed.
  bool TraiterErreurPDF(const Exception&) override { return false; }

private:
  // False when a recipient's postal fields could not be given, or a letter's PDF could not be made; AErreur
  // then says why when it is known.
  bool Preparer(String& AErreur);
  String TexteConfirmation();

  TOptionsCibleAvecProtectionPDF FOptionsPDF;
  std::vector<TypeCourrier> FCourriers;
  std::map<TypeRefusEnvoiVersMaileva, std::vector<TypeCourrier>> FRefus;
};
