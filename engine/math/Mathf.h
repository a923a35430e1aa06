// Scalar helpers in single precision.
#pragma once
