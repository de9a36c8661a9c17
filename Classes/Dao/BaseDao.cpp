/*
 * Gives the shared base of the data-access singletons its out-of-line destructor.
 */
#include "Dao/BaseDao.h"

BaseDao::~BaseDao() = default;
