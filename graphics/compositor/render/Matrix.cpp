#include "graphics/compositor/render/Matrix.h"

#include <cmath>

GpuMatrix IdentityMatrix() {
    return ScalingMatrix(1, 1, 1);
}

GpuMatrix ScalingMatrix(float x, float y, float z) {
    return {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1};
}

GpuMatrix TranslationMatrix(float x, float y, float z) {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

GpuMatrix RotationMatrix(int axis, float angle) {
    const int from = (axis + 1) % 3;
    const int to = (axis + 2) % 3;
    GpuMatrix matrix = IdentityMatrix();
    matrix[from * 4 + from] = matrix[to * 4 + to] = std::cos(angle);
    matrix[from * 4 + to] = std::sin(angle);
    matrix[to * 4 + from] = -std::sin(angle);
    return matrix;
}

GpuMatrix operator*(const GpuMatrix& first, const GpuMatrix& second) {
    GpuMatrix product{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            for (int step = 0; step < 4; ++step)
                product[row * 4 + column] += first[row * 4 + step] * second[step * 4 + column];
        }
    }
    return product;
}
