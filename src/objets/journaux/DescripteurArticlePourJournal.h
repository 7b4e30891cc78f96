#pragma once
// Which article's events an extraction of a journal keeps: a list of tagged fields. The console only passes
// on a descriptor its caller gives.

#include "plateforme/DateHeure.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <QList>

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

using TypeDescripteurArticle = QList<TypeChampDescripteur>;
