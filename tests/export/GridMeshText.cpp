/*
 * Builds mesh XML for a square grid of cells by cells quads in one submesh, with positions, up
 * normals and one 2D texture coordinate set. Faces come first, two triangles per cell, then one
 * vertex per grid point, row by row.
 */
#include "GridMeshText.h"

#include <cstdio>

namespace Tavrel::Testing {

std::string GridMeshText(std::size_t cells)
{
    // With cells 2 this gives a 3 by 3 lattice of 9 vertices and 8 triangles.
    const std::size_t side = cells + 1;
    const std::size_t vertices = side * side;
    std::string text;
    text.reserve(vertices * 260 + cells * cells * 90);
    char line[256];
    text += "<?xml version=\"1.0\"?>\n<mesh>\n\t<submeshes>\n";
    // 32-bit indexes are switched on once a vertex index can exceed 65535: 254 cells give 65025
    // vertices (false), 255 give 65536 (true).
    std::snprintf(line, sizeof line,
                  "\t\t<submesh material=\"Grid\" usesharedvertices=\"false\" use32bitindexes=\"%s\" "
                  "operationtype=\"triangle_list\">\n\t\t\t<faces count=\"%zu\">\n",
                  vertices > 65535 ? "true" : "false", cells * cells * 2);
    text += line;
    for (std::size_t y = 0; y < cells; ++y)
        for (std::size_t x = 0; x < cells; ++x) {
            // a is the cell's top-left corner, b its right neighbour, c the point a row down and d
            // the diagonal one; with cells 1 the triangles are (0,2,1) and (1,2,3).
            const std::size_t a = y * side + x, b = a + 1, c = a + side, d = c + 1;
            std::snprintf(line, sizeof line,
                          "\t\t\t\t<face v1=\"%zu\" v2=\"%zu\" v3=\"%zu\" />\n\t\t\t\t<face v1=\"%zu\" v2=\"%zu\" v3=\"%zu\" />\n",
                          a, c, b, b, c, d);
            text += line;
        }
    std::snprintf(line, sizeof line,
                  "\t\t\t</faces>\n\t\t\t<geometry vertexcount=\"%zu\">\n\t\t\t\t<vertexbuffer positions=\"true\" "
                  "normals=\"true\" colours_diffuse=\"false\" texture_coords=\"1\" texture_coord_dimensions_0=\"2\">\n",
                  vertices);
    text += line;
    for (std::size_t y = 0; y < side; ++y)
        for (std::size_t x = 0; x < side; ++x) {
            // A gentle wave keeps the grid from being flat, so that LOD
            // reduction has something to weigh.
            const double h = ((x * 7 + y * 13) % 5) * 0.1;
            // Heights run from 0 to 0.4 in steps of 0.1; x 1, y 0 gives 7 % 5 = 2, so 0.2. v runs
            // from 1 on the first row to 0 on the last.
            std::snprintf(line, sizeof line,
                          "\t\t\t\t\t<vertex>\n\t\t\t\t\t\t<position x=\"%f\" y=\"%f\" z=\"%f\" />\n"
                          "\t\t\t\t\t\t<normal x=\"0.000000\" y=\"1.000000\" z=\"0.000000\" />\n"
                          "\t\t\t\t\t\t<texcoord u=\"%f\" v=\"%f\" />\n\t\t\t\t\t</vertex>\n",
                          double(x), h, double(y), double(x) / cells, 1.0 - double(y) / cells);
            text += line;
        }
    text += "\t\t\t\t</vertexbuffer>\n\t\t\t</geometry>\n\t\t</submesh>\n\t</submeshes>\n"
            "\t<submeshnames>\n\t\t<submeshname name=\"grid\" index=\"0\" />\n\t</submeshnames>\n</mesh>\n";
    return text;
}

} // namespace Tavrel::Testing
