/*
 * Keeps the accepted names in upper case, the form in which EstAutorisee looks them up.
 */
#include "objets/serialisation/ClassesAutorisees.h"

TClassesAutorisees::TClassesAutorisees(const QStringList& ANoms) : TImplemente(true) {
  for (const QString& Nom : ANoms)
    FNoms.insert(Nom.toUpper());
}
