/*
 * Gives the label of a postage kind from a constant table.
 */
#include "noyau/types/Type_AffranchissementMailevaNorvik.h"

#include "noyau/types/Glossaire_Maileva.h"
#include "plateforme/TableauEnum.h"

namespace {

// The order must follow the enumeration: AMZV_LETTRE_VERTE, ordinal 2, reads the third entry.
constexpr TTableauEnum<TypeAffranchissementMailevaNorvik, TChaineRessource> CLibelles{
    {RS_EnvoiRapideDetail, RS_EnvoiEcoDetail, RS_LettreVerteDetail, RS_SLOWDetail, RS_StandardDetail}};

}  // namespace

String GetLibelleAffranchissement(TypeAffranchissementMailevaNorvik AAffranchissement) {
  return CLibelles[AAffranchissement];
}
