#pragma once
// The error report sent to the maker: the XML document "RapportErreur" describing the error, the product and
// the machine. The sending (HTTPS POST to "/rapport-erreur.php") belongs to the HTTP layer. The exception's
// message and the user's comment are written with their secrets masked.

#include "application/I_InformationApplication.h"
#include "application/InfosVersionExecutable.h"
#include "plateforme/DateHeure.h"

struct TypeContenuRapportErreur {
  String CodeProduit;
  String CodeGenreApplication;
  // Two letters.
  String CodePaysDistribution;
  TypeVersion Version;
  TypePlateforme Plateforme = TypePlateforme::win64;
  // "module+OFFSET", or 16 hexadecimal digits.
  String AdresseErreur;
  String IdClient;
  String IdMachine;
  String Os;
  String NomClasse;
  String Message;
  String Commentaire;
  QChar SeparateurDecimal = u'.';
  // Local time at which the exception was caught.
  TDateTime Date;
  String AffichageCourant;
  String FichesOuvertes;
  String Moniteurs;
  bool Debug = false;
  bool DisqueDistant = false;
  bool Admin = false;
};

// What the application knows of itself and of the machine, for an exception of class ANomClasse.
TypeContenuRapportErreur ContenuRapportErreur(IInformationApplication* AInformation, const String& ANomClasse,
                                              const String& AMessage, const String& AAdresseErreur, TDateTime ADate,
                                              const String& ACommentaire);
// The document in UTF-8, with its declaration.
TBytes ConstruireRapport(const TypeContenuRapportErreur& AContenu);
