#include <QWidget>

#include "model/numbers.h"
