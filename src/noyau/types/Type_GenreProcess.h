#pragma once
// The kind of program at either end of a connection.

#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeGenreProcess : Byte {
  GP_Inconnu,
  GP_Controleur,
  GP_Serveur,
  GP_Client,
  GP_ServeurHttp,
  GP_Relais,
  GP_ServiceWeb,
  GP_AdminClientControleur,
  GP_ClientEchangeData
};
BOOST_DESCRIBE_ENUM(TypeGenreProcess, GP_Inconnu, GP_Controleur, GP_Serveur, GP_Client, GP_ServeurHttp, GP_Relais,
                    GP_ServiceWeb, GP_AdminClientControleur, GP_ClientEchangeData)
