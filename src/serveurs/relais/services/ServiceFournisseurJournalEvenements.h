#pragma once
// The event journal of a relay, page by page, as the XML text of a journal page: the EVENT elements of
// "ROOT/EVENTS", and "JOURNALSUIVANT" with the text "true" when an older page follows. The relay serves it;
// the console calls it.

#include "application/I_InformationApplication.h"
#include "objets/invocation/InterfaceInvocable.h"
#include "plateforme/DateHeure.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

enum class TypeTagJournal : Byte {
  tjNote,
  tjEleve,
  tjDevoir,
  tjProfesseur,
  tjPersonnel,
  tjLaDate,
  tjDateNaissance,
  tjObjet,
  tjNombre,
  tjDonnees,
  tjEval,
  tjCours,
  tjOrigine
};
BOOST_DESCRIBE_ENUM(TypeTagJournal, tjNote, tjEleve, tjDevoir, tjProfesseur, tjPersonnel, tjLaDate, tjDateNaissance,
                    tjObjet, tjNombre, tjDonnees, tjEval, tjCours, tjOrigine)

// The wire keeps the field names of the journal's writers.
struct TypeChampDescripteur {
  TypeTagJournal tag = TypeTagJournal::tjNote;
  Integer ident = 0;
  String valeur;
  TDateTime date;
};
BOOST_DESCRIBE_STRUCT(TypeChampDescripteur, (), (tag, ident, valeur, date))

// Which article's events an extraction keeps.
using TypeDescripteurArticle = QList<TypeChampDescripteur>;

// ACategories: the category codes wanted, none for every category. AIndiceJournal: 0 for the newest page,
// then towards older ones.
NORVIK_INTERFACE_INVOCABLE(IServiceFournisseurJournalEvenements, "{5631F680-77E0-45A2-BD3A-6F8AC326EC38}",
                           (String, GetJournal,                             //
                            (std::span<const String>, ACategories)          //
                            (Integer, AIndiceJournal))                      //
                           (String, GetExtractionJournal,                   //
                            (const TypeDescripteurArticle&, ADescripteur))  //
                           (String, GetJournalServeurAnnexe,                //
                            (TypeGenreApplicationNorvik, AGenreServeur)     //
                            (std::span<const String>, ACategories)          //
                            (Integer, AIndiceJournal)));

void DeclarerServiceFournisseurJournalEvenements();
