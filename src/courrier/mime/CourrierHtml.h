#pragma once
// One HTML mail: recipients, subject, date, identifier, custom headers, an HTML body in US-ASCII (other
// characters as named entities) and base64 attachments, as a tree of MIME entities:
//   multipart/mixed (the mail) > multipart/related (the body) > text/html, then one entity per attachment.
// Both multipart levels are written as their only section when they hold one, so a mail without
// attachment is a single text/html entity.

#include "courrier/mime/ObjetMime.h"
#include "courrier/parametres/ParametresInternet.h"
#include "noyau/types/TypeNomEtAdresseEMail.h"
#include "plateforme/ChaineRessource.h"

#include <QDateTime>

#include <vector>

inline constexpr TChaineRessource CourrierHtml_RS_AdresseMalFormee_S{u"L'adresse e-mail \"%s\" est mal formée.",
                                                                     u"CourrierHtml_RS_AdresseMalFormee_S"};

class TCourrierHtml : public TObjetMime {
  NORVIK_CLASSE(TCourrierHtml, TObjetMime);

  // AFrontiere: the boundary of the mail; the body's is AFrontiere + "_Corps".
  explicit TCourrierHtml(const String& AFrontiere);

  const TypeDestinatairesEMail& Destinataires() const { return FDestinataires; }
  // At the end of that kind's list, unchecked, duplicates kept.
  void AjouterDestinataireDeGenre(const TypeNomEtAdresseEMail& ADestinataire, TypeGenreDestinataireEMail AGenre);
  void AjouterDestinatairesDeGenre(const TypeNomsEtAdressesEMail& ADestinataires, TypeGenreDestinataireEMail AGenre);
  // A whole header line ("Name: value"), written after the standard ones.
  void AjouterEntetePersonnalise(const String& AEntete);

  const String& Objet() const { return FObjet; }
  void SetObjet(const String& AObjet) { FObjet = AObjet; }
  const String& NomMailer() const { return FNomMailer; }
  void SetNomMailer(const String& ANom) { FNomMailer = ANom; }
  // Without angle brackets.
  const String& Identifiant() const { return FIdentifiant; }
  void SetIdentifiant(const String& AIdentifiant) { FIdentifiant = AIdentifiant; }
  const String& DateRfc822() const { return FDateRfc822; }
  // The "Sender: " header; none when empty.
  const String& DeLaPartDe() const { return FDeLaPartDe; }
  void SetDeLaPartDe(const String& ADeLaPartDe) { FDeLaPartDe = ADeLaPartDe; }
  bool AvecAttachement() const { return FAvecAttachement; }

  // The multipart/related body and its text/html part; gone once Vider has run.
  TObjetMime* Corps() const { return GetSection(0); }
  TObjetMime* SectionHtml() const { return Corps()->GetSection(0); }
  // Stored with every character above code 127 as its entity (named when HTML has one, else numeric); read
  // back with the named entities of those characters decoded.
  String ContenuHtml() const;
  void SetContenuHtml(const String& AHtml);

  // Base64, typed by the extension of ANom; named after ANom made a valid ASCII file name.
  TObjetMime* AjouterPieceJointe(const TBytes& AOctets, const String& ANom);
  // Just before conversion.
  virtual void Finaliser(const String& ADateRfc822) { FDateRfc822 = ADateRfc822; }

  // The whole MIME text sent from that account, with its reply address as "Reply-To: " when not empty.
  // Raises EAdresseEMailIncorrecte for a sender or recipient whose address cannot go into a header.
  String EntetesEtContenu(const TypeInfoExpediteurSmtp& AExpediteur) const;

  // The closing that callers append to their HTML.
  static String FinHTML();
  // "Mon, 07 Sep 2026 14:05:09 +0200", from the local time and its offset.
  static String GetDateRfc822();
  static String GetDateRfc822(const QDateTime& AMoment);
  // What follows the first "." of the name; empty without one.
  static String ExtraireExtension(const String& ANomFichier);
  // The addresses typed in ATexte (separated by ",", "/" or ";", or between angle brackets), each named
  // APrenom ANom; false, with an empty list, when one is not well formed.
  static bool TryConstruireNomsEtAdressesEMail(const String& APrenom, const String& ANom, const String& ATexte,
                                               TypeNomsEtAdressesEMail& AResultat);
  // Exception (CourrierHtml_RS_AdresseMalFormee_S) where TryConstruireNomsEtAdressesEMail fails.
  static TypeNomsEtAdressesEMail ConstruireNomsEtAdressesEMail(const String& APrenom, const String& ANom,
                                                               const String& ATexte);

protected:
  ~TCourrierHtml() override = default;

private:
  static void AjouterEnteteAdresses(QStringList& AEntetes, const String& ANom,
                                    const TypeNomsEtAdressesEMail& AAdresses);
  static String TypeMediaDeExtension(const String& AExtension);
  static String EncoderNomEtAdresse(const TypeNomEtAdresseEMail& ANomEtAdresse);

  TypeDestinatairesEMail FDestinataires;
  String FObjet;
  String FNomMailer;
  String FIdentifiant;
  String FDateRfc822;
  String FDeLaPartDe;
  QStringList FEntetesSup;
  bool FAvecAttachement = false;
};

// The mails of a batch, in order of addition.
using TListeCourriersHtml = std::vector<TPossede<TCourrierHtml>>;
