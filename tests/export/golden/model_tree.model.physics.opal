<OpalBlueprint>
    <Solid>
        <Name value="Tree" />
        <Offset>
            <Transform type="translate" x="0" y="0" z="0" />
            <Transform type="rotate" angle="-0" x="1" y="0" z="0" />
        </Offset>
        <Shape type="mesh">
            <Dimensions>
                <Triangles count="12">
                    <Tri v0="0" v1="2" v2="1" />
                    <Tri v0="0" v1="3" v2="2" />
                    <Tri v0="4" v1="5" v2="6" />
                    <Tri v0="4" v1="6" v2="7" />
                    <Tri v0="0" v1="1" v2="5" />
                    <Tri v0="0" v1="5" v2="4" />
                    <Tri v0="1" v1="2" v2="6" />
                    <Tri v0="1" v1="6" v2="5" />
                    <Tri v0="2" v1="3" v2="7" />
                    <Tri v0="2" v1="7" v2="6" />
                    <Tri v0="3" v1="0" v2="4" />
                    <Tri v0="3" v1="4" v2="7" />
                </Triangles>
                <Vertices count="8">
                    <Vertex x="-1" y="0" z="1" />
                    <Vertex x="1" y="0" z="1" />
                    <Vertex x="1" y="0" z="-1" />
                    <Vertex x="-1" y="0" z="-1" />
                    <Vertex x="-1" y="8" z="1" />
                    <Vertex x="1" y="8" z="1" />
                    <Vertex x="1" y="8" z="-1" />
                    <Vertex x="-1" y="8" z="-1" />
                </Vertices>
            </Dimensions>
        </Shape>
    </Solid>
</OpalBlueprint>
