<OpalBlueprint>
    <SimulatorInfo unitsPerMeter="1" />
    <Solid>
        <Name value="Floor" />
        <Shape type="plane">
            <Dimensions a="-0" b="1" c="0" d="-0" />
        </Shape>
    </Solid>
</OpalBlueprint>
