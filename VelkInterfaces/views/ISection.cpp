#include "VelkInterfaces/views/ISection.h"

ISection::~ISection() = default;
