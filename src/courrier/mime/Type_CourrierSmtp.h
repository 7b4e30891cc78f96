#pragma once
// A mail ready for the SMTP dialogue: the envelope data and the whole MIME text.

#include "noyau/types/TypeNomEtAdresseEMail.h"
#include "plateforme/ChaineRessource.h"

#include <QList>
#include <QStringList>

inline constexpr TChaineRessource CourrierSmtp_RS_SansDestinataire{
    u"Impossible d'envoyer un courrier électronique sans destinataire.", u"CourrierSmtp_RS_SansDestinataire"};

struct TypeCourrierSmtp {
  // The Message-ID without angle brackets.
  String Identifiant;
  TypeNomEtAdresseEMail Expediteur;
  // Blind copies included.
  TypeDestinatairesEMail Destinataires;
  String Objet;
  bool AvecAttachement = false;
  // Headers and body, lines ending with CR LF.
  String Donnees;
  // Appended to the error message when the mail fails.
  String ComplErreur;

  static TypeCourrierSmtp Create(const String& AIdentifiant, const TypeNomEtAdresseEMail& AExpediteur,
                                 const TypeDestinatairesEMail& ADestinataires, const String& AObjet,
                                 bool AAvecAttachement, const String& ADonnees, const String& AComplErreur);

  // Shares no string buffer with this one: for another thread.
  TypeCourrierSmtp Dupliquer() const;
  // The addresses of every kind, sorted by code unit, each once (letter case counts), empty ones left out.
  // Exception (CourrierSmtp_RS_SansDestinataire) when the mail has no recipient at all.
  QStringList AdressesDestinataires() const;
};

using TypeCourriersSmtp = QList<TypeCourrierSmtp>;
